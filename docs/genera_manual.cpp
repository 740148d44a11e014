// Turns the user manual, written as HTML in the project, into "Manual del usuario.pdf" at build
// time, so that the PDF shipped in the program folder always matches the sources.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        QTextStream(stderr) << "uso: genera_manual manual.html salida.pdf [verificador.py]\n";
        return 2;
    }
    QFile entrada(QString::fromLocal8Bit(argv[1]));
    if (!entrada.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "no se puede leer " << entrada.fileName() << "\n";
        return 1;
    }
    QString html = QString::fromUtf8(entrada.readAll());
    if (argc == 4) {
        // The verifier's annex prints the script itself, so that the manual and the installed
        // script can never differ.
        QFile script(QString::fromLocal8Bit(argv[3]));
        if (!script.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "no se puede leer " << script.fileName() << "\n";
            return 1;
        }
        const QString texto = QString::fromUtf8(script.readAll()).toHtmlEscaped();
        html.replace(QStringLiteral("<!--VERIFICADOR-->"),
                     QStringLiteral("<pre style=\"font-size: 7.5pt\">") + texto +
                         QStringLiteral("</pre>"));
    }

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("Quorvel - Manual del usuario"));
    pdf.setCreator(QStringLiteral("Quorvel"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter));
    pdf.setResolution(300);

    QTextDocument documento;
    QFont letra(QStringLiteral("DejaVu Sans"));
    letra.setPointSizeF(10);
    documento.setDefaultFont(letra);
    documento.setHtml(html);
    // Without a page size of its own the document is paginated for the writer and every page
    // gets its number.
    documento.print(&pdf);
    if (!QFile::exists(QString::fromLocal8Bit(argv[2]))) {
        QTextStream(stderr) << "no se ha podido escribir el PDF\n";
        return 1;
    }
    return 0;
}
