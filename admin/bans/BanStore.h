// Changes to the ban list file, made the one safe way: read the file as it
// is on disk now (so a hand edit made while the server runs is kept), apply
// the change to that document, and replace the file's content crash-safely
// (FileSystem::ReplaceFile; on the disk platform ReplaceFileContent). A
// change counts as made only once the file holds it; when the rewrite fails,
// the result carries the reason and the document the file still holds,
// which is what the caller keeps in memory.
// Stateless functions; the caller keeps two writers of one file apart.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/bans/BanDocument.h"
#include "config/FileWarning.h"
#include "platform/os/FileSystem.h"

namespace admin {

struct BanFileResult {
  bool ok = false;                            // the file was read and, if changed, rewritten
  bool read = false;                          // the file was read: `document` is what it holds
  bool changed = false;                       // the change was made and the file rewritten
  std::string failure;                        // the reason when not ok ("<path>: ...")
  BanDocument document;                       // what the file holds now; empty when it could not be read
                                              // (keep the list held before)
  std::string bytes;                          // the file's bytes as `document` holds them
  std::vector<config::FileWarning> warnings;  // about lines of the file as read
};

// Reads the list through `files`; a missing file is an empty list.
// Warnings name the file by `fileName`.
BanFileResult ReadBanFile(platform::FileSystem& files, std::string_view path,
                          std::string_view fileName = kBanListFileName);

// Reads the list, calls `change` on it, and rewrites the file when `change`
// returns true (it changed something). On a failed read nothing is changed.
BanFileResult ChangeBanFile(platform::FileSystem& files, std::string_view path,
                            const std::function<bool(BanDocument&)>& change,
                            std::string_view fileName = kBanListFileName);

// The same on the disk, `path` from the working folder or absolute.
BanFileResult ReadBanFile(std::string_view path, std::string_view fileName = kBanListFileName);
BanFileResult ChangeBanFile(std::string_view path, const std::function<bool(BanDocument&)>& change,
                            std::string_view fileName = kBanListFileName);

}  // namespace admin
