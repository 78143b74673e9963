# The test that a point surely goes on, in VectorKernelBody.h: with
# k = 2^-49 and L = 16 - 2^-46, h = L - (1 + k) S is computed as
# mulAdd(-(1 + k), S, L), fused or with both operations rounded. Proved: the
# computed h is within 2^-47.9 of the true one (with 1.0625 * 2^-48), for
# every double S from 0 to 16. Above 16, h is negative whatever it rounds
# to, and the test fails as it must.
@dbl = float<ieee_64, ne>;

s = dbl(s_);
product = (1 + 0x1p-49) * s;
exact = (16 - 0x1p-46) - product;
fused = dbl(exact);
separate = dbl((16 - 0x1p-46) - dbl(product));

{ s in [0, 16] -> fused - exact in [-0x1.1p-48, 0x1.1p-48] /\ separate - exact in [-0x1.1p-48, 0x1.1p-48] }
