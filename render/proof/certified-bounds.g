# The certified orbit's own bound arithmetic, in CertifiedOrbit.h: each bound
# it computes in double is rounded up by a factor 1 + 2^-46 that covers the
# few roundings of computing it. Proved: the step error, the next distance
# and the test's margin as computed lie within 2^-49 (the step error within
# 2^-51) of the same expressions computed without rounding, each of which is
# its true bound times 1 + 2^-46; so each computed bound is at least
# (1 + 2^-46)(1 - 2^-49) > 1 times its true bound:
#  - step error: 2^-46 (1 + |Re c| + |Im c|);
#  - next distance: 2 D (|x| + |y|) + 16 D^2 plus the step error;
#  - margin: 2^-50 S + 2 D (|x| + |y| + 8 D) + 2^-40.
#
# Hypotheses: parts of z and c below 4.0001 and D below 1, where a step is
# taken; sums up to 16.0008, beyond which the test's outcome is not in
# doubt. D is 0 at the start, where the products vanish and the next
# distance is the step error exactly, and at least the step error, 2^-46,
# after it. A part of z below 2^-500, or a sum below 2^-900, adds less than
# 2^-1000, far under the slack of at least 2^-93 that 1 + 2^-46 leaves.
@dbl = float<ieee_64, ne>;

d = dbl(d_);
ax = dbl(ax_);
ay = dbl(ay_);
acr = dbl(acr_);
aci = dbl(aci_);
s = dbl(s_);

roundUp = 1 + 0x1p-46;
stepError = dbl(dbl(0x1p-46 * dbl(dbl(1 + acr) + aci)) * roundUp);
linear = dbl(d * dbl(dbl(ax + ay) * (2 * roundUp)));
square = dbl(dbl(d * d) * (16 * roundUp));
next = dbl(dbl(linear + square) + stepError);
spread = dbl(dbl(d + d) * dbl(dbl(ax + ay) + dbl(8 * d)));
margin = dbl(dbl(dbl(dbl(0x1p-50 * s) + spread) + 0x1p-40) * roundUp);

# The same expressions without their roundings, each the true bound times
# 1 + 2^-46.
idealStep = (0x1p-46 * ((1 + acr) + aci)) * roundUp;
idealLinear = d * ((ax + ay) * (2 * roundUp));
idealSquare = (d * d) * (16 * roundUp);
idealNext = (idealLinear + idealSquare) + idealStep;
idealSpread = (d + d) * ((ax + ay) + 8 * d);
idealMargin = (((0x1p-50 * s) + idealSpread) + 0x1p-40) * roundUp;

{ d in [0x1p-47, 1] /\ ax in [0x1p-500, 4.0001] /\ ay in [0, 4.0001] /\ acr in [0, 4.0001] /\ aci in [0, 4.0001]
  /\ s in [0x1p-900, 16.0008]
  -> stepError -/ idealStep in [-0x1p-51, 0x1p-51] /\ next -/ idealNext in [-0x1p-49, 0x1p-49]
  /\ margin -/ idealMargin in [-0x1p-49, 0x1p-49] }
