#pragma once

#include <cstdint>

#include <mpfr.h>

// An independent model of the picture's arithmetic in MPFR: intermediate
// results at 64-bit precision, stored values at 53, every operation rounded
// to nearest with ties to even.
class MpfrModel {
public:
    static constexpr mpfr_prec_t kExtendedPrecision = 64;
    static constexpr mpfr_prec_t kDoublePrecision = 53;

    MpfrModel();
    ~MpfrModel();
    MpfrModel(const MpfrModel&) = delete;
    MpfrModel& operator=(const MpfrModel&) = delete;

    // The number of iterations the grid point (j, i) makes before it escapes,
    // or the iteration limit if it never does.
    int iterations(std::int32_t j, std::int32_t i);

private:
    mpfr_t m_scale, m_limit;
    mpfr_t m_cRe, m_cIm, m_zRe, m_zIm;
    mpfr_t m_reSquared, m_imSquared, m_sum, m_nextRe, m_nextIm;
};
