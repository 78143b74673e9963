# The test that a point surely escapes, in VectorKernelBody.h: with
# k = 2^-49 and L' = 16 + 2^-46, h = (1 - k) S - L' is computed as
# mulAdd(1 - k, S, -L'), fused or with both operations rounded. Proved: the
# computed h is within 2^-51.9 S of the true one (with 1.0625 * 2^-52 S), for
# every double S from 16 up to 2^500, far beyond any sum of a point that
# took its steps below 16. Below 16, h is negative whatever it rounds to.
@dbl = float<ieee_64, ne>;

s = dbl(s_);
product = (1 - 0x1p-49) * s;
exact = product - (16 + 0x1p-46);
fused = dbl(exact);
separate = dbl(dbl(product) - (16 + 0x1p-46));

{ s in [16, 0x1p500]
  -> (fused - exact) / s in [-0x1.1p-52, 0x1.1p-52] /\ (separate - exact) / s in [-0x1.1p-52, 0x1.1p-52] }
