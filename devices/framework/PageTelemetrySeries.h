// A device page's telemetry history, kept alike by the pages of both generations: eleven
// series of doubles, always appended together, oldest value first. The page's read tick fills
// them, the plot tick draws their newest values and the stop writes them into the telemetry
// log and empties them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

// One series: contiguous, oldest value first, as the plots take the address of its newest
// values. Dropping the oldest value is cheap: the values stay where they are and the series
// starts one further on; once an eighth as many values have been dropped as the series keeps,
// the kept ones move to the front, once. A full series of 100000 values would otherwise move
// 800 kB on every read tick; waiting longer between moves would let the storage of a full
// series keep growing for as many reads again before it levels off.
class SampleSeries
{
public:
    SampleSeries() = default;
    SampleSeries(std::initializer_list<double> values) : store(values) {}
    SampleSeries &operator=(std::initializer_list<double> values)
    {
        store = values;
        first = 0;
        return *this;
    }

    std::size_t size() const { return store.size() - first; }
    // Values in storage: the kept ones and those dropped but not yet moved out.
    std::size_t stored() const { return store.size(); }
    bool empty() const { return size() == 0; }

    const double *data() const { return store.data() + first; }
    double *data() { return store.data() + first; }
    const double *begin() const { return data(); }
    const double *end() const { return store.data() + store.size(); }
    double *begin() { return data(); }
    double *end() { return store.data() + store.size(); }

    double &operator[](std::size_t i) { return store[first + i]; }
    double operator[](std::size_t i) const { return store[first + i]; }
    double &front() { return store[first]; }
    double front() const { return store[first]; }
    double &back() { return store.back(); }
    double back() const { return store.back(); }

    void push_back(double value) { store.push_back(value); }
    void pop_back() { store.pop_back(); }
    void pop_front()
    {
        ++first;
        if (first * 8 >= size())
            compact();
    }
    void resize(std::size_t count, double value = 0)
    {
        compact();
        store.resize(count, value);
    }
    // Empties the series and keeps its storage for the next run.
    void clear()
    {
        store.clear();
        first = 0;
    }

private:
    void compact()
    {
        store.erase(store.begin(), store.begin() + std::ptrdiff_t(first));
        first = 0;
    }

    std::vector<double> store;
    std::size_t first = 0;  // values before it are dropped
};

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

    SampleSeries series[Count];

    SampleSeries &operator[](int index) { return series[index]; }
    const SampleSeries &operator[](int index) const { return series[index]; }

    // Appends one value to a series; a full one drops its oldest value.
    static void append(SampleSeries &s, double value)
    {
        s.push_back(value);
        if (s.size() > MaxSamples)
            s.pop_front();
    }

    void clear()
    {
        for (SampleSeries &s : series)
            s.clear();
    }
};
