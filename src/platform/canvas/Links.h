#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rf {

/// Opening web links in the device's browser, or the app that owns them.
namespace Links {

/// Opens an http or https link through the platform's own call, never a shell. Anything else, the empty link
/// included, is refused, and a refusal other than the empty link is logged. True when the platform took it.
bool Open(std::string_view url);

/// Replaces the platform's call, for tests; null puts it back.
void SetOpener(std::function<bool(const std::string&)> opener);

}  // namespace Links

}  // namespace rf
