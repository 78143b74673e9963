# The step error of the scalar kernel's certified orbit, used by
# CertifiedOrbit.h: each part of it stays within 2^-46, which is at most
# 2^-46 (1 + |Re c| + |Im c|), the step error the orbit's bound adds.
#
# One step z <- z^2 + c from v = xv + i yv in plain double (each product
# and sum rounded, none fused) and from w = xw + i yw on the exact side; the
# step error e = (v' - (v^2 + c)) - (w' - (w^2 + c)) gathers both sides'
# roundings.
#
# Hypotheses. The orbit steps only once its test has certified both sums
# below 16, each within 2^-51.9 of the true |z|^2 (sums-double.g,
# sum-extended.g): every part of v and of w is below 4.0001, and |x y| below
# 8.0001 since 2 |x y| <= x^2 + y^2. The first iteration gives z = c, which
# passed its test, so the parts of c are below 4.0001 too.
@dbl = float<ieee_64, ne>;
@ext = float<x86_80, ne>;

xv = dbl(xv_);
yv = dbl(yv_);
xw = dbl(xw_);
yw = dbl(yw_);
cr = dbl(cr_);
ci = dbl(ci_);

# The double side: (x x - y y) + cRe and x 2 y + cIm.
vRe = dbl(dbl(dbl(xv * xv) - dbl(yv * yv)) + cr);
vIm = dbl(dbl(dbl(xv * 2) * yv) + ci);
exactVRe = (xv * xv - yv * yv) + cr;
exactVIm = (xv * 2) * yv + ci;

# The exact side, as in step-fused.g.
wRe = dbl(ext(ext(ext(xw * xw) - ext(yw * yw)) + cr));
wIm = dbl(ext(ext(ext(xw * 2) * yw) + ci));
exactWRe = (xw * xw - yw * yw) + cr;
exactWIm = (xw * 2) * yw + ci;

errorRe = (vRe - exactVRe) - (wRe - exactWRe);
errorIm = (vIm - exactVIm) - (wIm - exactWIm);

{ xv in [-4.0001, 4.0001] /\ yv in [-4.0001, 4.0001] /\ xv * yv in [-8.0001, 8.0001]
  /\ xw in [-4.0001, 4.0001] /\ yw in [-4.0001, 4.0001] /\ xw * yw in [-8.0001, 8.0001]
  /\ cr in [-4.0001, 4.0001] /\ ci in [-4.0001, 4.0001]
  -> (vRe - exactVRe) * 0x1p53 in ? /\ (vIm - exactVIm) * 0x1p53 in ?
  /\ errorRe * 0x1p53 in ? /\ errorIm * 0x1p53 in ?
  /\ |errorRe| <= 0x1p-46 /\ |errorIm| <= 0x1p-46 }

(xv * 2) * yv -> 2 * (xv * yv);
(xw * 2) * yw -> 2 * (xw * yw);
