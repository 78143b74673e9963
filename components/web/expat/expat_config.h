#pragma once

// What expat's configure would find in emscripten's libc.
#define BYTEORDER 1234
// The hash salt from /dev/urandom, which emscripten backs with the browser's
// or node's random numbers.
#define XML_DEV_URANDOM 1
#define XML_CONTEXT_BYTES 1024
