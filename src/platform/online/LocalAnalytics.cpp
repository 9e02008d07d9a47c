#include "platform/online/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"

namespace rf {
namespace {

/// The float as its shortest text reads, so that 0.1 is written as 0.1 and not as the double nearest to the float.
double AsWritten(float value) {
    return std::isfinite(value) ? std::stod(FormatNumber(value)) : 0.0;
}

nlohmann::ordered_json Line(std::string_view category) {
    return {{"category", category}, {"time", AsWritten(static_cast<float>(Time::RealNow()))}};
}

/// Names come from the game, but one that is not UTF-8 must not cost the line.
std::string Dump(const nlohmann::ordered_json& line) {
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

void LocalAnalytics::Initialize() {
    if (std::exchange(_initialized, true)) return;
    const std::filesystem::path path = Application::DataFolder() / fileName;
    _file.open(path, std::ios::out | std::ios::trunc);
    if (!_file) Log::Error("[Analytics] Could not write {}; this run's events are dropped.", path.string());
}

void LocalAnalytics::NewDesignEvent(const std::string& name, float value) {
    nlohmann::ordered_json line = Line("design");
    line["event"] = name;
    line["value"] = AsWritten(value);
    Append(Dump(line));
}

void LocalAnalytics::NewDesignEvent(const std::string& name) {
    nlohmann::ordered_json line = Line("design");
    line["event"] = name;
    Append(Dump(line));
}

void LocalAnalytics::NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                const std::string& placement) {
    nlohmann::ordered_json line = Line("ad");
    line["action"] = EnumName(action);
    line["type"] = EnumName(type);
    line["sdk"] = sdkName;
    line["placement"] = placement;
    Append(Dump(line));
}

void LocalAnalytics::Append(const std::string& line) {
    if (!_initialized || !_file) return;
    _file << line << '\n' << std::flush;
    if (!_file && !std::exchange(_failed, true)) Log::Error("[Analytics] Writing {} failed.", fileName);
}

}  // namespace rf
