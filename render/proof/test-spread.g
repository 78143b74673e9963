# How far the exact test's sum T can lie from the double one S, in
# VectorKernelBody.h: with V = |v|^2 and W = |w|^2 the true squares of the
# double and the exact orbit, D = W - V (|D| <= r (2|v| + r) < 1 while
# r <= 2^-7 and |v| < 20.01), S within 2^-51.9 of V (sums-double.g) and T
# within 2^-62.9 of W (sum-extended.g):
#     |T - S| <= |D| + 2^-51.8 S + 2^-60.
# Proved with 1.125 * 2^-52 < 2^-51.8 in place of 2^-51.8, the bounds of the
# two sums taken as 1.0625 * 2^-52 and 1.0625 * 2^-63 as proved.
s = v * (1 + ds);
t = (v + d) * (1 + dt);
k = 0x1.2p-52;

{ v in [0, 401] /\ d in [-1, 1] /\ ds in [-0x1.1p-52, 0x1.1p-52] /\ dt in [-0x1.1p-63, 0x1.1p-63]
  -> (t - s - d) - k * s <= 0x1p-60 /\ -(t - s - d) - k * s <= 0x1p-60 }

# T - S - D = V (dt - ds) + dt D, and k S = k V (1 + ds): the part in V has
# a negative factor.
(t - s - d) - k * s -> v * ((dt - ds) - k * (1 + ds)) + dt * d;
-(t - s - d) - k * s -> v * ((ds - dt) - k * (1 + ds)) - dt * d;
