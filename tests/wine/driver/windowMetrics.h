// The user's caption and border sizes (HKCU\Control Panel\Desktop\WindowMetrics), which a Wine
// process reads the first time it needs them: a program started after a change draws the new
// frame, one already running (this driver among them) keeps the frame it started with.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

struct RegistryValue {
    DWORD type;
    std::vector<BYTE> data;
    bool operator==(const RegistryValue& other) const { return type == other.type && data == other.data; }
};
using MetricValues = std::map<std::wstring, RegistryValue>;

// Every value of the key as it stands; empty where the key is missing.
MetricValues windowMetricValues();

// Sizes are strings of twips, negative: "-15" is one pixel at 96 DPI.
using MetricSetting = std::vector<std::pair<std::wstring, std::wstring>>;

// Sets the values for as long as it lives, then puts each back as it was, or removes it where
// there was none, so that no later program on the stage sees them.
class WindowMetricsChange {
public:
    explicit WindowMetricsChange(const MetricSetting& setting);
    ~WindowMetricsChange();
    WindowMetricsChange(const WindowMetricsChange&) = delete;
    WindowMetricsChange& operator=(const WindowMetricsChange&) = delete;

    bool applied() const { return allSet; }

private:
    MetricValues before;
    std::vector<std::wstring> names;
    bool allSet = true;
};
