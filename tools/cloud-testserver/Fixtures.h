#pragma once
// The local cloud's fixed data (library catalogue, vault albums), built into
// the server from tools/cloud-testserver/fixtures.
#include <nlohmann/json.hpp>

namespace cloudtest {

// The parsed fixture file; a broken fixture is a build fault and aborts.
const nlohmann::json& Fixture(const char* fileName);

} // namespace cloudtest
