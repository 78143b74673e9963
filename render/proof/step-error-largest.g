# Lock-step's one step error for every point, in VectorKernelBody.h: a point
# still going after its first test has |c|^2 < 16.0008 (its test passed at
# z = c), so E = 2^-46 (1 + |Re c| + |Im c|) stays below E* = 6.66 * 2^-46.
# Proved: 1 + a + b <= 6.66 for a = |Re c| and b = |Im c| with
# a^2 + b^2 <= 16.0008.
{ a in [0, 4.0001] /\ b in [0, 4.0001] /\ a * a + b * b in [0, 16.0008] -> 1 + a + b <= 6.66 }

$ a in 200;
