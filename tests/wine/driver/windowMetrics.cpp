/*
 * Snapshots, changes and restores the registry values that hold the user's window frame sizes. A
 * change copies the whole key into a map before it writes anything, then writes its strings and
 * keeps their names. Its destructor goes through those names and uses the map to tell a value to
 * write back from one to delete.
 */
#include "windowMetrics.h"

namespace {

const wchar_t METRICS_KEY[] = L"Control Panel\\Desktop\\WindowMetrics";

// The key, opened for reading and writing; closed when this goes.
struct MetricsKey {
    MetricsKey() {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, METRICS_KEY, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            key = nullptr;
    }
    ~MetricsKey() {
        if (key) RegCloseKey(key);
    }
    MetricsKey(const MetricsKey&) = delete;
    MetricsKey& operator=(const MetricsKey&) = delete;
    HKEY key = nullptr;
};

bool setValue(HKEY key, const std::wstring& name, const RegistryValue& value) {
    return RegSetValueExW(key, name.c_str(), 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size())) ==
           ERROR_SUCCESS;
}

RegistryValue stringValue(const std::wstring& text) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // The size includes the terminating null, as REG_SZ data should: "-15" is 4 characters, so 8
    // bytes.
    return {REG_SZ, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t))};
}

}  // namespace

MetricValues windowMetricValues() {
    MetricValues values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, METRICS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256, type = 0, size = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        RegistryValue value{type, std::vector<BYTE>(size)};
        // The first call replaced nameLength with the length of the name it found, so the buffer's
        // capacity has to be given again.
        nameLength = 256;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, value.data.data(), &size) != ERROR_SUCCESS)
            break;
        value.data.resize(size);
        values.emplace(name, value);
    }
    RegCloseKey(key);
    return values;
}

WindowMetricsChange::WindowMetricsChange(const MetricSetting& setting) : before(windowMetricValues()) {
    MetricsKey metrics;
    allSet = metrics.key != nullptr;
    for (const auto& [name, value] : setting) {
        if (!metrics.key) break;
        // Noted before the write, so the destructor also handles a name whose write failed.
        names.push_back(name);
        // setValue stands left of && so that one failure does not keep the later values from being
        // written.
        allSet = setValue(metrics.key, name, stringValue(value)) && allSet;
    }
}

WindowMetricsChange::~WindowMetricsChange() {
    MetricsKey metrics;
    if (!metrics.key) return;
    for (const std::wstring& name : names) {
        const auto old = before.find(name);
        if (old != before.end())
            setValue(metrics.key, name, old->second);
        else
            RegDeleteValueW(metrics.key, name.c_str());
    }
}
