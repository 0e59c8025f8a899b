#include "registers/CaminhoEditor.h"

#include "shell/ArquivoIni.h"
#include "shell/Pastas.h"

#include <QFileInfo>

namespace {
const QString SECAO = QStringLiteral("TCEPE_2014");
const QString CHAVE = QStringLiteral("BLOCO_NOTAS");
}

QString CaminhoEditor::le()
{
    return ArquivoIni(ArquivoVora()).valor(SECAO, CHAVE);
}

void CaminhoEditor::grava(const QString &caminho)
{
    ArquivoIni ini(ArquivoVora());
    ini.defineValor(SECAO, CHAVE, caminho);
    ini.grava();
}

QString CaminhoEditor::validaPrograma(const QString &caminho)
{
    const QFileInfo f(caminho);
    if (f.isFile() && f.isExecutable())
        return {};
    return QStringLiteral("O arquivo escolhido não é um programa executável:\r%1\r\rEscolha o programa que abre os "
                          "arquivos gerados (por exemplo um editor de texto).")
        .arg(caminho);
}

QString CaminhoEditor::mensagemSalvo()
{
    return QStringLiteral("Parâmetro Salvo Com Sucesso!");
}
