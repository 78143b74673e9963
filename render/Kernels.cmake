# The kernels, best first: the drawing uses the first that this build has and
# this processor runs. This list is the one place that names them; the
# renderer's choice and its names for them (Kernels.h, KernelEntries.h), the
# benchmarks and every test list are made from it.
#
# mandelbrot_kernel(<name> <what it is>
#     [SOURCE <file>] [OPTIONS <option>...] [PROCESSORS <regex>] [REQUIRES <feature>...])
#   SOURCE      defines mandelbrot::vector_kernel::count<name> in GCC's and
#               Clang's vector extensions, usually by instantiating
#               VectorKernelBody.h with a VectorTarget of its own; without
#               it, the kernel is the scalar renderer, built everywhere.
#   OPTIONS     the file alone is built with these, for wider instructions.
#   PROCESSORS  a regular expression over CMAKE_SYSTEM_PROCESSOR: where the
#               kernel is built; everywhere if not given.
#   REQUIRES    the instruction sets the processor must have before the
#               renderer calls the kernel, as __builtin_cpu_supports names
#               them: every one OPTIONS lets the compiler use.
#
# __builtin_cpu_supports answers the whole question: libgcc (which Clang's
# builds use too) reports AVX, AVX2 and FMA only where the operating system
# saves the AVX state, and AVX-512 Foundation only where it also saves the
# mask and upper ZMM registers (it checks OSXSAVE and reads XCR0 with
# XGETBV), so no check of the saved state is made beside it. Clang takes
# -mavx512f to imply FMA and F16C too; FMA is required below, F16C is not:
# it holds only conversions to and from half precision, which these kernels
# never make, and Clang 14's builtin has no name for it.
set(MANDELBROT_X86_64 "^(x86_64|AMD64|amd64)$")

mandelbrot_kernel(Avx512 "vectors of eight on AVX-512 Foundation, with mask registers"
    SOURCE Avx512Kernel.cpp
    OPTIONS -mavx512f
    PROCESSORS ${MANDELBROT_X86_64}
    REQUIRES avx512f avx2 fma avx sse4.2 sse4.1 ssse3 sse3 popcnt)
mandelbrot_kernel(Avx2Fma "vectors of four on AVX2 with fused multiply-adds"
    SOURCE Avx2FmaKernel.cpp
    OPTIONS -mavx2 -mfma
    PROCESSORS ${MANDELBROT_X86_64}
    REQUIRES avx2 fma avx sse4.2 sse4.1 ssse3 sse3 popcnt)
mandelbrot_kernel(Baseline "the portable vector form: SSE2 on x86, NEON on 64-bit ARM"
    SOURCE BaselineKernel.cpp)
mandelbrot_kernel(Scalar "one point at a time, for any compiler")
