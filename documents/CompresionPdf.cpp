#include "documents/CompresionPdf.h"

#include <QtGlobal>
#include <dlfcn.h>
#include <zlib.h>

namespace {

thread_local int t_nivel = Z_DEFAULT_COMPRESSION;

using DeflateInit = int (*)(z_streamp, int, const char*, int);

DeflateInit deflateInitDeZlib()
{
    // The next definition after ours in the order the dynamic linker searches: zlib's.
    static const DeflateInit real =
        reinterpret_cast<DeflateInit>(dlsym(RTLD_NEXT, "deflateInit_"));
    if (!real)
        qFatal("deflateInit_ of zlib not found: %s", dlerror());
    return real;
}

} // namespace

// What zlib's deflateInit() macro calls. Defined in the executable, it is exported to the
// shared libraries that call it (ld does so for every symbol a linked library needs).
extern "C" int deflateInit_(z_streamp flujo, int nivel, const char* version, int tamano)
{
    if (nivel == Z_DEFAULT_COMPRESSION)
        nivel = t_nivel;
    return deflateInitDeZlib()(flujo, nivel, version, tamano);
}

CompresionRapidaPdf::CompresionRapidaPdf() : m_anterior(t_nivel) { t_nivel = kNivel; }

CompresionRapidaPdf::~CompresionRapidaPdf() { t_nivel = m_anterior; }

int CompresionRapidaPdf::nivelActual() { return t_nivel; }
