// The one translation unit that compiles stb_vorbis, the Ogg Vorbis decoder the music streams
// through. Files come from memory only.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
