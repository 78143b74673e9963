# The step error of the vector kernels that round their multiply-adds twice
# (the baseline kernel: SSE2, NEON), used by VectorKernelBody.h.
#
# One step z <- z^2 + c from v = xv + i yv on the double side and from
# w = xw + i yw on the exact side. The step error
#     e = (v' - (v^2 + c)) - (w' - (w^2 + c))
# gathers the roundings of both sides; proved: |e| <= 2^-46, which is at most
# E = 2^-46 (1 + |Re c| + |Im c|), whatever the parts of c.
#
# Hypotheses. A step is taken only where the double sum S < 16 and the exact
# sum T < 16, each within 2^-51.9 of the true |z|^2 (sums-double.g,
# sum-extended.g): every part of v and of w is below 4.0001, and |x y| is
# below 8.0001 since 2 |x y| <= x^2 + y^2. The first iteration gives z = c,
# which passed its test, so the parts of c are below 4.0001 too.
@dbl = float<ieee_64, ne>;
@ext = float<x86_80, ne>;

xv = dbl(xv_);
yv = dbl(yv_);
xw = dbl(xw_);
yw = dbl(yw_);
cr = dbl(cr_);
ci = dbl(ci_);

# The double side: nextRe = x x + (cRe - y y), nextIm = (x + x) y + cIm, each
# product and sum rounded.
vRe = dbl(dbl(xv * xv) + dbl(cr - dbl(yv * yv)));
vIm = dbl(dbl((xv + xv) * yv) + ci);
exactVRe = xv * xv + (cr - yv * yv);
exactVIm = (xv + xv) * yv + ci;

# The exact side: products and sums rounded to a 64-bit significand, the
# stored parts to double.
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
  /\ (wRe - exactWRe) * 0x1p53 in ? /\ (wIm - exactWIm) * 0x1p53 in ?
  /\ errorRe * errorRe + errorIm * errorIm <= 0x1p-92 }

# The products of the imaginary parts, as the hypothesis bounds them.
(xv + xv) * yv -> 2 * (xv * yv);
(xw * 2) * yw -> 2 * (xw * yw);
