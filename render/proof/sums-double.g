# The double side's sum S = x^2 + y^2 in the escape test, within 2^-51.9 of
# the true |z|^2 (proved with 1.0625 * 2^-52 < 2^-51.9), in each form the
# renderer computes it: fused, fma(x, x, y y) (AVX2, AVX-512), and with every
# product and sum rounded (the baseline kernel, the certified orbit). Used by
# VectorKernelBody.h and CertifiedOrbit.h.
#
# Hypotheses: the squares depend only on |x| and |y|; a part that is 0
# squares exactly, and one below 2^-500 adds less than 2^-1000, which the
# bounds' absolute terms cover; no part of a point still going comes near
# 2^500.
@dbl = float<ieee_64, ne>;

x = dbl(x_);
y = dbl(y_);

fused = dbl(x * x + dbl(y * y));
separate = dbl(dbl(x * x) + dbl(y * y));
exact = x * x + y * y;

{ x in [0x1p-500, 0x1p500] /\ y in [0x1p-500, 0x1p500]
  -> fused -/ exact in [-0x1.1p-52, 0x1.1p-52] /\ separate -/ exact in [-0x1.1p-52, 0x1.1p-52] }
