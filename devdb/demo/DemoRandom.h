#pragma once
// The demo plant's random numbers: a small generator of our own (splitmix64) instead of the
// standard distributions, whose results differ between library versions, so that a given date
// and size always give the same plant.

#include <QList>
#include <QtGlobal>

namespace devdb {

class DemoRandom {
public:
    explicit DemoRandom(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from lo to hi, both included.
    int between(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); }

    // True with probability p.
    bool chance(double p) { return double(next() >> 11) * (1.0 / 9007199254740992.0) < p; }

    // An index drawn with the given weights.
    int weighted(const QList<int>& weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int r = between(0, total - 1);
        for (int i = 0; i < weights.size(); ++i) {
            if (r < weights[i])
                return i;
            r -= weights[i];
        }
        return int(weights.size()) - 1;
    }

    template <typename T>
    const T& pick(const QList<T>& list) { return list.at(between(0, int(list.size()) - 1)); }

private:
    quint64 m_state;
};

} // namespace devdb
