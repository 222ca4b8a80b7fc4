/*
 * Checks how ParseServiceCommand turns a line that starts with -service into a ServiceRequest
 * holding an action, a service name, an install folder and the remaining options. It also checks
 * the error text for each refused form. QuoteWindowsArgument is checked by round trip: a local
 * splitter that follows the C run-time's rules reads the quoted text back, and the result must
 * equal the input. The last test joins both: the run line built from an install request must parse
 * back to a run request with the same name, folder and options.
 */
#include "config/ServiceCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace config_test {

namespace {

using Words = std::vector<std::string>;

// Brackets each word so empty words and words with spaces stay visible in a failure trace.
std::string Trace(const Words& args) {
  std::string trace;
  for (const auto& w : args) trace += "[" + w + "] ";
  return trace;
}

// Prepends a program name because the parser takes a whole argv, and -service counts only right
// after that name, as the second case shows.
config::ServiceRequest Parse(Words args) {
  args.insert(args.begin(), "kormserv.exe");
  return config::ParseServiceCommand(args);
}

struct RequestCase {
  Words args;
  config::ServiceAction action;
  std::string name;
  std::string folder;
  Words options;
};

// Without a name, install and uninstall fall back to KORMServ. The -service flag and action words
// match in any letter case. For run, the word after the name is the folder even when it starts
// with "-".
TEST(ParseServiceCommand, ActionNameFolderAndOptions) {
  const RequestCase cases[] = {
      {{"-headless", "-config", "A"}, config::ServiceAction::kNone, "", "", {}},            // not a service request
      {{"-config", "A", "-service", "install"}, config::ServiceAction::kNone, "", "", {}},  // -service only first
      {{"-service", "install"}, config::ServiceAction::kInstall, "KORMServ", "", {}},
      {{"-SERVICE", "Install", "Arena"}, config::ServiceAction::kInstall, "Arena", "", {}},
      {{"-service", "install", "-config", "Hunt", "-port", "27900"},
       config::ServiceAction::kInstall,
       "KORMServ",
       "",
       {"-config", "Hunt", "-port", "27900"}},
      {{"-service", "install", "Two Words", "-name", "My Server", "-headless"},
       config::ServiceAction::kInstall,
       "Two Words",
       "",
       {"-name", "My Server", "-headless"}},
      {{"-service", "uninstall"}, config::ServiceAction::kUninstall, "KORMServ", "", {}},
      {{"-service", "UNINSTALL", "Arena"}, config::ServiceAction::kUninstall, "Arena", "", {}},
      {{"-service", "run", "Arena", "C:\\Games\\K2", "-config", "Hunt"},
       config::ServiceAction::kRun,
       "Arena",
       "C:\\Games\\K2",
       {"-config", "Hunt"}},
      // The folder is the install's, whatever it looks like.
      {{"-service", "run", "Arena", "-odd"}, config::ServiceAction::kRun, "Arena", "-odd", {}},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(Trace(c.args));
    const config::ServiceRequest r = Parse(c.args);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.IsServiceCommand(), c.action != config::ServiceAction::kNone);
    EXPECT_EQ(r.action, c.action);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.folder, c.folder);
    EXPECT_EQ(r.options, c.options);
  }
}

struct ErrorCase {
  Words args;
  std::string error;  // a part of the error text
};

// A refused request is still a -service request: nothing may start a
// server from it.
TEST(ParseServiceCommand, RefusesWhatTheServiceCouldNotRunOrNobodyWouldSee) {
  const ErrorCase cases[] = {
      {{"-service"}, "-service needs install, uninstall or run"},
      {{"-service", "start"}, "unknown -service action \"start\""},
      {{"-service", "install", "a/b"}, "cannot hold / or \\"},
      {{"-service", "install", "a\\b"}, "cannot hold / or \\"},
      {{"-service", "install", std::string(257, 'n')}, "at most 256 characters"},
      {{"-service", "install", ""}, "cannot be empty"},
      {{"-service", "install", "-port", "99999"}, "invalid -port value \"99999\""},
      {{"-service", "install", "-port"}, "-port needs a port number"},
      {{"-service", "install", "-bogus"}, "unknown option \"-bogus\" ignored: a service is started"},
      {{"-service", "install", "A", "stray"}, "unexpected argument \"stray\""},
      {{"-service", "install", "-config"}, "-config has no value"},
      {{"-service", "install", "-check"}, "start no server"},
      {{"-service", "install", "-help"}, "start no server"},
      {{"-service", "install", "--version"}, "start no server"},
      {{"-service", "uninstall", "A", "-config", "B"}, "takes only the service's name, not \"-config\""},
      {{"-service", "run", "A"}, "needs the service's name and folder"},
      {{"-service", "run", "A", ""}, "needs the service's folder"},
      {{"-service", "run", "A", "C:\\", "-port", "0"}, "invalid -port value \"0\""},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(Trace(c.args));
    const config::ServiceRequest r = Parse(c.args);
    EXPECT_TRUE(r.IsServiceCommand());
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

// The Microsoft C run-time's reading of one command line (after the
// program's name), as documented for CommandLineToArgvW and main's argv:
// 2n backslashes and a quote give n backslashes and toggle quoting, 2n+1
// backslashes and a quote give n backslashes and a literal quote,
// backslashes before anything else are literal.
Words SplitWindowsArguments(std::string_view line) {
  Words out;
  size_t i = 0;
  // Each pass of this loop skips blanks and reads one argument; the break stops trailing blanks
  // from producing an empty argument.
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) break;
    std::string arg;
    bool quoted = false;
    // Blanks end an argument only outside quotes, so "two words" in quotes reads as one argument.
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
      size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
      // The run of backslashes is counted first: before a quote, three backslashes give one
      // backslash and a literal quote, while two give one backslash and toggle quoting.
      if (i < line.size() && line[i] == '"') {
        arg.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          arg.push_back('"');
        } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          arg.push_back('"');  // "" inside quotes: a quote, quoting goes on
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(backslashes, '\\');
        // When backslashes were read, the current character is left for the next pass, so a blank
        // right after them still ends the argument.
        if (i < line.size() && backslashes == 0) arg.push_back(line[i++]);
      }
    }
    // An argument made only of a pair of quotes is pushed as an empty string, which is how the
    // empty argument reads back.
    out.push_back(std::move(arg));
  }
  return out;
}

TEST(QuoteWindowsArgument, WritesWhatTheRunTimeReadsBack) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", "plain"},
      {"C:\\Games\\K2", "C:\\Games\\K2"},  // backslashes alone stay as they are
      {"C:\\", "C:\\"},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"tab\there", "\"tab\there\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\My Games\\", "\"C:\\My Games\\\\\""},  // the closing quote must stay a quote
      {"a\\\"b", "\"a\\\\\\\"b\""},                // backslash then quote
      {"x\\\\ y", "\"x\\\\ y\""},                  // backslashes not before a quote stay single
      {"quote\"", "\"quote\\\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(config::QuoteWindowsArgument(c.in), c.out);
    EXPECT_EQ(SplitWindowsArguments(config::QuoteWindowsArgument(c.in)), Words{c.in});
  }
}

TEST(ServiceCommandLine, StartsTheProgramInItsFolderWithTheInstallsOptions) {
  const config::ServiceRequest install =
      Parse({"-service", "install", "Arena 2", "-config", "DM 1.5", "-name", "\"Best\" server", "-port", "27900"});
  ASSERT_EQ(install.error, "");
  const std::string line =
      config::ServiceCommandLine("C:\\Program Files\\K2\\kormserv.exe", install, "C:\\My Games\\K2\\");
  // The folder's trailing backslash is doubled before its closing quote, quotes in the name become
  // \", and plain words such as 27900 stay unquoted.
  EXPECT_EQ(line,
            "\"C:\\Program Files\\K2\\kormserv.exe\" -service run \"Arena 2\" \"C:\\My Games\\K2\\\\\" "
            "-config \"DM 1.5\" -name \"\\\"Best\\\" server\" -port 27900");

  // What the started program reads is the request the service manager's
  // start is meant to make.
  const size_t programEnd = line.find('"', 1);
  // The program path is the first quoted token, so splitting starts after its closing quote,
  // searched from position 1. A program name is then put back because the parser expects a full
  // argv.
  ASSERT_NE(programEnd, std::string::npos);
  Words args = SplitWindowsArguments(std::string_view(line).substr(programEnd + 1));
  args.insert(args.begin(), "kormserv.exe");
  const config::ServiceRequest run = config::ParseServiceCommand(args);
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.action, config::ServiceAction::kRun);
  EXPECT_EQ(run.name, "Arena 2");
  EXPECT_EQ(run.folder, "C:\\My Games\\K2\\");
  // The options given at install reach the run request unchanged and in order.
  EXPECT_EQ(run.options, install.options);
}

}  // namespace

}  // namespace config_test
