/*
 * Small services for loading data and running merges: a check digit from weight tables, random
 * masking of an identity document, temporary names and their clean-up, a file copy that replaces
 * its target only when complete, and validation texts. The functions keep no changing state of
 * their own. The temporary-file parts are tied together by a name pattern and a file lock:
 * QuitaFicherosTemporales looks for names shaped like those of NombreTemporal plus .TXT, and the
 * shared lock of a UsoFicheroTemporal makes the exclusive lock tried there fail, so the file
 * stays.
 */
#include "util/Codigos.h"

#include "util/Azar.h"
#include "util/Mensajes.h"
#include "util/SalidaFichero.h"
#include "util/Texto.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QCoreApplication>

// Each digit indexes the weight table of its position, and the result is what brings the sum up to
// a multiple of 10. For 28079 the weights are 4, 9, 0, 5 and 6, the sum is 24 and the digit is 6.
int DigitoControlMunicipio(const QString& codigo)
{
    // Weights of the digit in positions 1 and 4 (A), 2 and 5 (B) and 3 (C).
    static constexpr std::array<int, 10> pesoA = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    static constexpr std::array<int, 10> pesoB = {0, 3, 8, 2, 7, 4, 1, 5, 9, 6};
    static constexpr std::array<int, 10> pesoC = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr std::array<const std::array<int, 10>*, 5> pesos = {&pesoA, &pesoB, &pesoC,
                                                                        &pesoA, &pesoB};
    if (codigo.size() < 5) {
        throw ErrorConversion(QCoreApplication::translate(
                                  "Codigos", "«%1» no es un código de municipio de cinco cifras")
                                  .arg(codigo));
    }
    int suma = 0;
    for (int i = 0; i < 5; ++i) {
        const QChar c = codigo.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            throw ErrorConversion(QCoreApplication::translate(
                                      "Codigos", "«%1» no es un valor entero válido (código de "
                                                 "municipio «%2»)")
                                      .arg(c)
                                      .arg(codigo));
        }
        suma += (*pesos[i])[c.unicode() - '0'];
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of 10.
    return (10 - suma % 10) % 10;
}

QString EnmascaraDocumento(const QString& tipo, const QString& documento, int mostrar)
{
    QString texto = QuitaBlancos(documento);
    if (tipo.contains(QLatin1Char('D')) || tipo.contains(QLatin1Char('T')))
        texto = SoloDigitos(texto);
    const int n = int(texto.size());
    const int elegibles = std::min(n, 255);
    // A negative count becomes 0 and a large one the eligible length. Empty text gives k = 0, so
    // Azar::indice, which throws on 0, is not called.
    const int k = std::clamp(mostrar, 0, elegibles);

    // A partial Fisher-Yates shuffle: the first k entries end up as k distinct positions,
    // every set of k equally likely, with exactly k draws.
    std::vector<int> posiciones(elegibles);
    std::iota(posiciones.begin(), posiciones.end(), 0);
    for (int i = 0; i < k; ++i) {
        // Draws only among positions not yet chosen: with 8 eligible and k = 3, the candidates
        // number 8, then 7, then 6.
        const int j = i + int(Azar::indice(uint32_t(elegibles - i)));
        std::swap(posiciones[i], posiciones[j]);
    }

    QString resultado(n, QLatin1Char('*'));
    for (int i = 0; i < k; ++i)
        resultado[posiciones[i]] = texto.at(posiciones[i]);
    return resultado;
}

QString NombreTemporal()
{
    // Id128 gives 32 hexadecimal digits without braces or dashes. The prefix and the length kept
    // must stay in step with the pattern in QuitaFicherosTemporales, or leftovers would no longer
    // be found.
    const QString hex = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    return QStringLiteral("T_") + hex.left(24);
}

int QuitaFicherosTemporales(const QString& carpeta)
{
    static const QRegularExpression patron(
        QStringLiteral("^T_[0-9A-F]{24}\\.TXT(\\.[^/]+)?$"),
        QRegularExpression::CaseInsensitiveOption);
    QDir dir(carpeta);
    int quitados = 0;
    for (const QString& nombre :
         dir.entryList({QStringLiteral("T_*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!patron.match(nombre).hasMatch())
            continue;
        // A file some program still holds (a merge running in this folder) is its own.
        const QByteArray ruta = QFile::encodeName(dir.filePath(nombre));
        // O_NONBLOCK keeps the open from waiting on a FIFO of that name; O_NOFOLLOW makes it fail
        // on a link.
        const int fd = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            // Tried without waiting, so a file in use is skipped. The unlink happens while the
            // lock is still held; closing the descriptor releases it.
            const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (libre && ::unlink(ruta.constData()) == 0)
                ++quitados;
            ::close(fd);
        } else if (dir.remove(nombre)) {
            // Reached when the open failed, as it does on a link: removal by name takes the link,
            // not its target.
            ++quitados;
        }
    }
    return quitados;
}

// Waits while another process holds the exclusive lock. If the file cannot be opened, m_fd stays
// -1 and no mark is set; the caller is not told.
UsoFicheroTemporal::UsoFicheroTemporal(const QString& ruta)
{
    m_fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_SH);
}

UsoFicheroTemporal::~UsoFicheroTemporal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CopiaFichero(const QString& origen, const QString& destino)
{
    const QFileInfo infoOrigen(origen);
    if (!infoOrigen.isFile() || !infoOrigen.isReadable())
        return false;
    const QFileInfo infoDestino(destino);
    // Removing the destination first would destroy the source when both are the same file.
    if (infoDestino.exists() && infoDestino.canonicalFilePath() == infoOrigen.canonicalFilePath())
        return true;
    // Copied under a temporary name and put in place only when every byte is on disk: a copy
    // cut short by a full disk leaves no file (and an earlier copy, if any, untouched).
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    SalidaFichero salida(destino);
    if (!salida.abre())
        return false;
    QByteArray bloque;
    for (;;) {
        bloque = entrada.read(1 << 20);
        if (bloque.isEmpty())
            break;
        if (salida.dispositivo().write(bloque) != bloque.size()) {
            salida.descarta();
            return false;
        }
    }
    // An empty block means either the end of the file or a read error, so this check must come
    // before confirma, or a truncated copy would replace the destination.
    if (entrada.error() != QFileDevice::NoError) {
        salida.descarta();
        return false;
    }
    return salida.confirma() && QFile::exists(destino);
}

QString TextoErrorValidacion(const QString& codigo)
{
    struct Entrada
    {
        const char* codigo;
        const char* texto;
    };
    // QT_TRANSLATE_NOOP only marks the texts for extraction; translating at lookup lets the static
    // table follow the language in force at each call.
    static const std::array<Entrada, 6> tabla = {{
        {"0100",
         QT_TRANSLATE_NOOP("Codigos", "El valor <hasta> debe ser mayor o igual al valor <desde>")},
        {"0105", QT_TRANSLATE_NOOP("Codigos", "Valor máximo 31 días")},
        {"0106", QT_TRANSLATE_NOOP("Codigos", "Valor máximo 12 meses")},
        {"0200", QT_TRANSLATE_NOOP("Codigos", "Valor no válido")},
        {"0210", QT_TRANSLATE_NOOP("Codigos", "Valor no válido. Debe indicar algún contenido")},
        {"0215", QT_TRANSLATE_NOOP("Codigos", "Ya existe")},
    }};
    for (const Entrada& e : tabla) {
        if (codigo == QLatin1String(e.codigo))
            return QCoreApplication::translate("Codigos", e.texto);
    }
    return codigo;
}

Mensajes::ListaMensajes MensajeErrorValidacion(const QString& titulo, const QString& codigo)
{
    if (EsBlanco(codigo))
        return {};
    return {Mensajes::Mensaje::error(
        titulo.isEmpty() ? QCoreApplication::translate("Codigos", "Error") : titulo,
        TextoErrorValidacion(codigo))};
}
