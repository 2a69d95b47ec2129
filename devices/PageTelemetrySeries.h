// The hot-swap page's telemetry history: eleven series of doubles, always appended
// together, oldest value first. The read loop fills them, the plot tick draws their
// newest values and the stop writes them into the telemetry log and empties them.
#pragma once

#include <cstddef>
#include <vector>

struct PageTelemetrySeries
{
    // The column order of the telemetry log.
    enum Index {
        Vout = 0,
        Vin,
        Vaux,
        Temp,
        Pin,
        Iin,
        AvgVin,
        AvgVout,
        AvgIin,
        AvgPin,
        AvgTemp,
        Count
    };

    // A full series keeps only the newest this many values.
    static constexpr std::size_t MaxSamples = 100000;

    std::vector<double> series[Count];

    std::vector<double> &operator[](int index) { return series[index]; }
    const std::vector<double> &operator[](int index) const { return series[index]; }

    void clear()
    {
        for (std::vector<double> &s : series)
            s.clear();
    }
};
