#pragma once
// Takes typed values off the front of a fuzz input; zeros once the input runs out.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sondavel_fuzz {

class Lecteur {
public:
    Lecteur(const std::uint8_t* data, std::size_t size) : p_(data), reste_(size) {}

    template <class T> T Lire() {
        T v{};
        const std::size_t n = reste_ < sizeof(T) ? reste_ : sizeof(T);
        if (n)
            std::memcpy(&v, p_, n);
        p_ += n;
        reste_ -= n;
        return v;
    }
    // An integer in [min, max].
    int Entre(int min, int max) {
        const std::uint32_t v = Lire<std::uint32_t>();
        return min + static_cast<int>(v % static_cast<std::uint32_t>(max - min + 1));
    }
    const std::uint8_t* Reste() const { return p_; }
    std::size_t Taille() const { return reste_; }

private:
    const std::uint8_t* p_;
    std::size_t reste_;
};

} // namespace sondavel_fuzz
