# A negative control: step-error-largest.g with its goal tightened past the
# truth, which Gappa must refuse. At a = b = 2.8285, a^2 + b^2 < 16.0008 and
# 1 + a + b = 6.657 > 6.65.
{ a in [0, 4.0001] /\ b in [0, 4.0001] /\ a * a + b * b in [0, 16.0008] -> 1 + a + b <= 6.65 }

$ a in 200;
