#pragma once

#include <filesystem>
#include <fstream>

#include "platform/online/AnalyticsSdk.h"

namespace rf {

/// Analytics as it runs here: one JSON object a line in "analytics.jsonl" in the data folder, begun anew when it is
/// initialised, which is once a run. A line is flushed as it is written, so that a crash keeps what came before.
class LocalAnalytics final : public IAnalyticsSdk {
public:
    static constexpr std::string_view fileName = "analytics.jsonl";

    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void NewDesignEvent(const std::string& name, float value) override;
    void NewDesignEvent(const std::string& name) override;
    void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) override;

private:
    void Append(const std::string& line);

    std::ofstream _file;
    bool _initialized = false;
    bool _failed = false;
};

}  // namespace rf
