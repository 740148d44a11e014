#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>

#include <array>
#include <string_view>

// One record of the census draw file ("841 CER / 867 CER+CERE"): fixed-width text, one byte per
// character (Windows-1252). A record is read straight from the bytes of its line, without building
// strings for the fields that are stored as they are: a census has up to a few million of them.
namespace census {

// A text field of the record: where it starts (1-based, as the file layout counts), how long it
// is, and whether its blanks at both ends are removed before storing.
struct CampoCenso
{
    const char* columna;
    int desde;
    int longitud;
    bool recorta;
};

// The text fields copied from the record, in the order the loader stores them.
inline constexpr int kNumCamposTexto = 29;
inline constexpr std::array<CampoCenso, kNumCamposTexto> kCamposCenso = {{
    {"NIE", 1, 11, true},
    {"PROVINCIA", 12, 2, false},
    {"MUNICIPIO", 14, 50, false},
    {"DISTRITO", 64, 2, false},
    {"SECCION", 66, 4, false},
    {"MESA", 70, 1, false},
    {"LOCALELECTORAL1", 71, 50, true},
    {"LOCALELECTORAL2", 121, 50, true},
    {"INFOADICMESA", 171, 30, true},
    {"DIRMESA1", 201, 50, true},
    {"DIRMESA2", 251, 50, true},
    {"DIRMESA3", 301, 50, true},
    {"DIRMESA4", 351, 50, true},
    {"NOMBRE", 401, 20, true},
    {"APELLIDO1", 421, 25, true},
    {"APELLIDO2", 446, 25, true},
    {"DOMICILIOELECTOR1", 471, 56, true},
    {"DOMICILIOELECTOR2", 527, 56, true},
    {"DOMICILIOELECTOR3", 583, 56, true},
    {"ENTIDAD1", 639, 50, true},
    {"ENTIDAD2", 689, 50, true},
    {"ENTIDAD3", 739, 50, true},
    {"CODPOSTALELECTOR", 789, 5, false},
    {"SEXO", 807, 1, false},
    {"IDENTIFICADOR", 808, 9, true},
    {"CODPOSTALMESA", 817, 5, false},
    {"NIA", 822, 15, true},
    {"GRADOESCOLARIDAD", 837, 1, false},
    {"ORDENENLISTAS", 838, 4, false},
}};

// Where the station key lies among the text fields.
inline constexpr size_t kIndiceDistrito = 3;
inline constexpr size_t kIndiceSeccion = 4;
inline constexpr size_t kIndiceMesa = 5;
static_assert(std::string_view(kCamposCenso[kIndiceDistrito].columna) == "DISTRITO" &&
              std::string_view(kCamposCenso[kIndiceSeccion].columna) == "SECCION" &&
              std::string_view(kCamposCenso[kIndiceMesa].columna) == "MESA");

// Positions of the fields that follow rules of their own.
inline constexpr int kDesdeMunaci = 794;
inline constexpr int kDesdeDia = 799;
inline constexpr int kDesdeMes = 801;
inline constexpr int kDesdeAno = 803;
inline constexpr int kDesdeNacionalidad = 842;
inline constexpr int kLongitudNacionalidad = 25;
inline constexpr int kDesdeIntencionVoto = 867;
inline constexpr int kLongitudCer = 841;
inline constexpr int kLongitudCere = 867;

// A valid record is 841 to 843 characters long (CER, with up to two stray characters at the end)
// or 867 to 869 (CERE); anything else means the file is not a census draw file.
bool LongitudValida(qsizetype longitud);

// The record once read. The texts point into the line, which must outlive the record.
struct RegistroCenso
{
    enum class Fecha
    {
        Nula,
        Valida
    };

    std::array<QByteArrayView, kNumCamposTexto> textos;
    QByteArray munaci; // 0, 5 or 6 characters
    Fecha fecha = Fecha::Nula;
    QDate fenaci;             // valid when fecha is Valida (30/12/1899 for an impossible date)
    QByteArrayView descGrado; // Windows-1252 text of the education level
    bool cere = false;
    QByteArrayView nacionalidad;
    QByteArrayView intencionVoto;
};

// Reads a line of valid length. Throws ErrorConversion when the birth-municipality code has no
// blank but is not five digits: the record is corrupt and the load must stop there.
void LeeRegistroCenso(QByteArrayView linea, RegistroCenso& registro);

// The description stored with an education level code 1 to 4 (Windows-1252 bytes); empty otherwise.
QByteArrayView DescripcionGradoEscolaridad(int codigo);

// Blanks (spaces only) removed at both ends, as QuitaBlancos does, on bytes.
QByteArrayView RecortaBlancos(QByteArrayView texto);

} // namespace census
