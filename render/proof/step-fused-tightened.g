# A negative control: the imaginary part of the fused double step of
# step-fused.g, whose error is below 16 u (u = 2^-53), claimed below 15 u,
# which Gappa must refuse. At x = 2, y = 4 and Im c = 2^-49 + 2^-100,
# 2 x y + Im c = 16 + 2^-49 + 2^-100 rounds to 16 + 2^-48: an error of
# 2^-49 - 2^-100, above 15 u.
@dbl = float<ieee_64, ne>;

xv = dbl(xv_);
yv = dbl(yv_);
ci = dbl(ci_);

vIm = dbl((xv + xv) * yv + ci);
exactVIm = (xv + xv) * yv + ci;

{ xv in [-4.0001, 4.0001] /\ yv in [-4.0001, 4.0001] /\ xv * yv in [-8.0001, 8.0001] /\ ci in [-4.0001, 4.0001]
  -> (vIm - exactVIm) * 0x1p53 in [-15, 15] }

(xv + xv) * yv -> 2 * (xv * yv);
