// stb_vorbis's implementation, which VorbisDecoder calls through the header alone. It is built
// optimised and without the sanitizers even in the test build: it is not the game's code, and
// sanitised at -O0 every sound of a test took ten times as long to decode.
#include <stb_vorbis.h>
