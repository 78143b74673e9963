# The exact side's sum T = x^2 + y^2 in the escape test, both products and
# the sum rounded to a 64-bit significand: within 2^-62.9 of the true |z|^2
# (proved with 1.0625 * 2^-63 < 2^-62.9). Used by VectorKernelBody.h and
# CertifiedOrbit.h.
#
# Hypotheses as in sums-double.g.
@dbl = float<ieee_64, ne>;
@ext = float<x86_80, ne>;

x = dbl(x_);
y = dbl(y_);

sum = ext(ext(x * x) + ext(y * y));
exact = x * x + y * y;

{ x in [0x1p-500, 0x1p500] /\ y in [0x1p-500, 0x1p500] -> sum -/ exact in [-0x1.1p-63, 0x1.1p-63] }
