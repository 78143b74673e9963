/*
 * Iterates z = z^2 + c for one grid point in MPFR, reusing the object's variables as scratch space
 * for each call. Work is done in 64-bit variables and rounded to 53 bits when stored in c and z.
 */
#include "MpfrModel.h"

namespace {

constexpr int kIterationLimit = 50;
constexpr long kEscapeLimit = 16;

}

MpfrModel::MpfrModel()
{
    mpfr_inits2(kExtendedPrecision, m_scale, m_limit, m_reSquared, m_imSquared, m_sum, m_nextRe, m_nextIm,
        static_cast<mpfr_ptr>(nullptr));
    mpfr_inits2(kDoublePrecision, m_cRe, m_cIm, m_zRe, m_zIm, static_cast<mpfr_ptr>(nullptr));
    // Parsed from decimal straight to 64 bits; going through a double would lose the lower bits.
    mpfr_set_str(m_scale, "0.005", 10, MPFR_RNDN);
    mpfr_set_si(m_limit, kEscapeLimit, MPFR_RNDN);
}

MpfrModel::~MpfrModel()
{
    mpfr_clears(m_scale, m_limit, m_reSquared, m_imSquared, m_sum, m_nextRe, m_nextIm, m_cRe, m_cIm, m_zRe, m_zIm,
        static_cast<mpfr_ptr>(nullptr));
}

int MpfrModel::iterations(std::int32_t j, std::int32_t i)
{
    // c = j * scale at 64 bits, then stored to 53.
    mpfr_mul_si(m_nextRe, m_scale, j, MPFR_RNDN);
    mpfr_set(m_cRe, m_nextRe, MPFR_RNDN);
    mpfr_mul_si(m_nextIm, m_scale, i, MPFR_RNDN);
    mpfr_set(m_cIm, m_nextIm, MPFR_RNDN);
    mpfr_set_zero(m_zRe, 1);
    mpfr_set_zero(m_zIm, 1);

    int k = 0;
    for (;;) {
        mpfr_sqr(m_reSquared, m_zRe, MPFR_RNDN);
        mpfr_sqr(m_imSquared, m_zIm, MPFR_RNDN);
        mpfr_add(m_sum, m_reSquared, m_imSquared, MPFR_RNDN);
        // Tested before each step: z = 0 always passes, so the least count is 1. With j = 802, i =
        // 0, z becomes about 4.01, its square about 16.08, and 1 is returned.
        if (!(mpfr_less_p(m_sum, m_limit) && k < kIterationLimit))
            return k;
        mpfr_sub(m_nextRe, m_reSquared, m_imSquared, MPFR_RNDN);
        mpfr_add(m_nextRe, m_nextRe, m_cRe, MPFR_RNDN);
        mpfr_mul_ui(m_nextIm, m_zRe, 2, MPFR_RNDN);
        mpfr_mul(m_nextIm, m_nextIm, m_zIm, MPFR_RNDN);
        mpfr_add(m_nextIm, m_nextIm, m_cIm, MPFR_RNDN);
        // z is replaced only now, because the imaginary part above still needs the old real part.
        mpfr_set(m_zRe, m_nextRe, MPFR_RNDN);
        mpfr_set(m_zIm, m_nextIm, MPFR_RNDN);
        ++k;
    }
}
