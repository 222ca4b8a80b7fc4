// kormserv -check [-config NAME] [-port N] [-name TEXT] [-record FILE]
//
// Runs the configuration steps of a start on the given file system (the
// working folder by default), without engine or window, so an operator can
// see what a configuration will host:
// on success a summary of the game options record goes to `out` (and with
// -record the record's 2412 bytes to FILE), status 0; on failure the
// message's text goes to `err` and the status is the message number.
// Values of the configuration that the record cannot hold as written, and
// lines of the ban list that ban nothing, are warned about on `err`
// ("file:line: warning: ..."); warnings alone do not fail the check.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "admin/BanCheck.h"
#include "admin/BanList.h"
#include "app/Modes.h"
#include "config/ConfigurationLoad.h"
#include "config/ConfigurationTitles.h"
#include "config/GameOptionsSummary.h"
#include "platform/os/Service.h"
#include "res/StringTable.h"

namespace {

int Fail(std::ostream& err, int message) {
  err << res::LoadStringOrEmpty(message) << '\n';
  return message;
}

}  // namespace

int RunCheckMode(const config::StartOptions& options, std::ostream& out, std::ostream& err,
                 platform::FileSystem& files) {
  std::string name = options.config;
  if (name.empty()) {
    // Without an operator to ask, the chooser's rule decides: exactly one
    // configuration is taken, none or several cannot be decided.
    const std::vector<std::string> titles = config::ConfigurationTitles(files);
    if (titles.size() != 1 || titles.front().empty()) {
      Fail(err, res::kIdsNoConfig);
      if (titles.size() > 1) {
        err << config::ConfigurationChoicesText(titles);
      } else if (titles.empty()) {
        // The working folder is named by its path; another root has none to give.
        const bool workingFolder = &files == &platform::FileSystem::Default();
        err << config::NoConfigurationReason(files, workingFolder ? platform::CurrentFolder() : std::string()) << '\n';
      }
      return res::kIdsNoConfig;
    }
    name = titles.front();
  }

  const config::ConfigurationOutcome outcome = config::LoadConfiguration(name, options, files);
  for (const config::FileWarning& warning : outcome.warnings) err << warning.Format() << '\n';
  for (const config::FileWarning& warning : admin::CheckBanList(files, admin::kBanListFileName))
    err << warning.Format() << '\n';
  if (outcome.message != 0) {
    Fail(err, outcome.message);
    if (!outcome.diagnostic.empty()) err << outcome.diagnostic << '\n';
    return outcome.message;
  }

  const std::string& recordPath = options.record;
  if (!recordPath.empty()) {
    const std::string_view bytes(reinterpret_cast<const char*>(outcome.record.data()), config::GameOptions::Size());
    if (!files.WriteFile(recordPath, bytes)) {
      err << "cannot write the record to \"" << recordPath << "\"\n";
      return 1;
    }
  }

  out << "configuration: " << outcome.path << '\n';
  config::WriteGameOptionsSummary(outcome.record, out);
  if (!recordPath.empty())
    out << "record written: " << recordPath << " (" << config::GameOptions::Size() << " bytes)\n";
  return 0;
}
