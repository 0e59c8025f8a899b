#include "reports/RelatorioExemplo.h"
#include "reports/RenderizadorRelatorio.h"
#include "reports/ui/PreviaRelatorio.h"

#include "DialogoGravador.h"

#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

class TestePreviaRelatorio : public QObject
{
    Q_OBJECT
private slots:
    // The preview shows the same pages the PDF gets, at 100 %, and saves the
    // report as PDF; a file that cannot be written is said, not thrown.
    void mostraAsPaginasDoRelatorio()
    {
        const Relatorio relatorio = RelatorioExemplo();
        QTemporaryDir pasta;
        const int paginasPdf = gravaPdf(relatorio, pasta.filePath(QStringLiteral("referencia.pdf")));
        QVERIFY(paginasPdf >= 3);

        PreviaRelatorio previa(relatorio);
        previa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&previa));
        QCOMPARE(previa.windowTitle(), relatorio.titulo());
        QCOMPARE(previa.paginas(), paginasPdf);
        QCOMPARE(previa.previa()->zoomFactor(), 1.0);
        QCOMPARE(previa.previa()->orientation(), QPageLayout::Portrait);

        const QString salvo = pasta.filePath(QStringLiteral("salvo.pdf"));
        QVERIFY(previa.salvaPdf(salvo));
        QVERIFY(QFileInfo(salvo).size() > 0);

        DialogoGravador dialogo;
        QVERIFY(!previa.salvaPdf(pasta.filePath(QStringLiteral("nao/existe.pdf"))));
        QCOMPARE(dialogo.registros.size(), 1);
        QCOMPARE(dialogo.registros[0].caixa.titulo, QStringLiteral("Atenção"));
        QVERIFY(dialogo.registros[0].caixa.texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
    }
};

QTEST_MAIN(TestePreviaRelatorio)
#include "tst_previarelatorio.moc"
