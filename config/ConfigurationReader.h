// ConfigurationReader: reads every section and key of a loaded server
// configuration into ServerOptions. It never fails: a missing key, or one
// whose value has the wrong kind, leaves its member as it was. A value that
// does not fit its member is kept as the member's low bits (the record's
// bytes depend on it); both that and a value of the wrong kind are named in
// `warnings` when given.
//
// Works on the caller's objects during the call only; keeps nothing. The
// store's found flag and last message change (typed queries set them).
#pragma once

#include <vector>

#include "attrib/AttributeFile.h"
#include "config/FileWarning.h"
#include "config/ServerOptions.h"

namespace config {

void ConfigurationReader(ServerOptions& options, CAttributeFile& store, std::vector<FileWarning>* warnings = nullptr);

}  // namespace config
