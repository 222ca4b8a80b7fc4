// ConfigurationReader: reads every section and key of a loaded server
// configuration into ServerOptions. It never fails: a missing key, or one
// whose value has the wrong kind, leaves its member as it was.
//
// Works on the caller's objects during the call only; keeps nothing. The
// store's found flag and last message change (typed queries set them).
#pragma once

#include "attrib/AttributeFile.h"
#include "config/ServerOptions.h"

void ConfigurationReader(ServerOptions& options, CAttributeFile& store);
