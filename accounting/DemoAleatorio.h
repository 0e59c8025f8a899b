#pragma once

#include <QList>

#include <cstdint>

// The demo's own pseudo-random numbers (SplitMix64): the same seed gives the
// same sequence on every platform and library version, which the standard
// distributions do not promise. Every draw is an integer; amounts are drawn
// in centavos.
class DemoAleatorio
{
public:
    explicit DemoAleatorio(uint64_t semente = 0) : m_estado(semente) {}

    uint64_t proximo()
    {
        uint64_t z = (m_estado += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // An integer from a to b, both included (a <= b).
    int64_t entre(int64_t a, int64_t b) { return a + int64_t(proximo() % uint64_t(b - a + 1)); }

    // True in `porMil` out of a thousand draws.
    bool chance(int porMil) { return entre(0, 999) < porMil; }

    template<typename T>
    const T &escolhe(const QList<T> &lista) { return lista.at(int(entre(0, lista.size() - 1))); }

    // An independent sequence for one part of the data, so that adding draws
    // to one part does not change the others.
    DemoAleatorio ramo(uint64_t rotulo) const { return DemoAleatorio(m_estado * 0x2545F4914F6CDD1Dull ^ (rotulo + 1) * 0x9E3779B97F4A7C15ull); }

private:
    uint64_t m_estado;
};
