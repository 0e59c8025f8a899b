// The demo municipality, São João d'Aldeia (PE): five entities (the
// prefeitura, TIPO 1, and the municipal health fund under its court code;
// the câmara; the own pension fund IPSEM, TIPO 8; the water and sewage
// service SAAE, TIPO 2, with a court code of its own, which transfers to the
// prefeitura), one coherent year in VORA<year>.FDB and the modules of the
// year before in VORA<year-1>.FDB, whose unpaid commitments become the
// year's carried-over commitments.
//
// Deliberate faults, which the export's error log reports without stopping
// the run:
//   1. Element 35 (Serviços de Consultoria) is left out of
//      TCEPE_ELEMENTODESP_2015.XML while an appropriation and a January
//      commitment use it: "ELEMENTO DE DESPESA INVÁLIDO" in Dotacao.txt and
//      Empenhos.txt.
//   2. The supplier PAPELARIA E LIVRARIA BOA ESPERANÇA LTDA has a CNPJ whose
//      last check digit is wrong and sells to the town in January:
//      "CPF/CNPJ DO FORNECEDOR INVALIDO" in Fornecedores.txt.
//   3. Programme 0016 has no name: "DENOMINACAO DO PROGRAMA INVALIDO" in
//      Programas.txt (January).
//   4. A January commitment's history is shorter than fifty characters:
//      "HISTÓRIO MENOR QUE 50 CARACTERES" in Empenhos.txt.
//   5. The funding source 100029 is named "CIDE" (four characters): "NOME DADO
//      AO VINCULO É MUITO CURTO" in RelacionamentoFonteRecurso.txt (January).
//   6. The extra-budgetary expense "CONSIGNAÇÕES - PENSÕES ALIMENTÍCIAS" of
//      the prefeitura carries the court code 20000780, which the court's
//      table does not have: "CÓDIGO TCE INVÁLIDO" in DespesaExtra.txt (every
//      month).
// The registers also show the suppliers of January and February as already
// sent (SAGRES_FORNECEDOR) and the journal locked at the end of February, as
// in a town that has sent those months; the March export is the next one.

#include "accounting/GeradorDemo.h"
#include "accounting/DemoLrf.h"

#include "accounting/BancoContabil.h"
#include "accounting/DemoExercicio.h"
#include "accounting/DemoListas.h"
#include "accounting/DemoPlanilha.h"
#include "accounting/DemoRegionais.h"
#include "accounting/TabelasTribunal.h"
#include "shell/ConexaoFirebird.h"
#include "shell/ErroLumar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

void avisa(const OpcoesDemo &o, const QString &passo)
{
    if (o.progresso)
        o.progresso(passo);
}

void escreveVora(const QString &pasta, int ano)
{
    QFile f(pasta + QStringLiteral("VORA.INI"));
    if (!f.open(QIODevice::WriteOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo: ") + f.fileName(), f.fileName());
    const QString texto = QStringLiteral("[VORA]\r\nAno=%1\r\nCaminho_Base_Dados=%2\r\nSO_Servidor=LINUX\r\n\r\n"
                                         "[TCEPE_2014]\r\nBLOCO_NOTAS=\r\n")
                              .arg(ano)
                              .arg(pasta);
    f.write(texto.toUtf8());
}

// A folder on a file system kept in memory, where the databases are built
// when it has room for them: the engine writes every page of a database
// with forced writes straight to the disk, which makes a bulk load on a disk
// many times slower. The finished databases are then copied into the demo
// folder. Empty when there is no such file system.
class Rascunho
{
public:
    explicit Rascunho(qint64 bytes)
    {
#ifdef Q_OS_LINUX
        const QStorageInfo memoria(QStringLiteral("/dev/shm"));
        if (memoria.isValid() && memoria.isReady() && memoria.fileSystemType() == "tmpfs"
            && memoria.bytesAvailable() > 2 * bytes) {
            const QString pasta = QStringLiteral("/dev/shm/lumar-demo-%1/").arg(QCoreApplication::applicationPid());
            if (QDir().mkpath(pasta))
                m_pasta = pasta;
        }
#else
        Q_UNUSED(bytes);
#endif
    }
    ~Rascunho()
    {
        if (!m_pasta.isEmpty())
            QDir(m_pasta).removeRecursively();
    }
    Rascunho(const Rascunho &) = delete;
    Rascunho &operator=(const Rascunho &) = delete;

    // Where to build the database that ends at `destino`.
    QString caminho(const QString &destino) const
    {
        return m_pasta.isEmpty() ? destino : m_pasta + QFileInfo(destino).fileName();
    }
    // Moves the built database to its place.
    void entrega(const QString &destino) const
    {
        if (m_pasta.isEmpty())
            return;
        const QString origem = caminho(destino);
        QDir().mkpath(QFileInfo(destino).absolutePath());
        QFile::remove(destino);
        if (!QFile::copy(origem, destino))
            throw ErroArquivo(QStringLiteral("Não foi possível gravar o banco de dados: ") + destino, destino);
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        QFile::remove(origem);
    }

private:
    QString m_pasta;
};

// The court's tables as the town has them: one element of expense missing.
void gravaTabelas(const QString &pasta)
{
    TabelasTribunal::grava(pasta);
    const QString arquivo = QStringLiteral("TCEPE_ELEMENTODESP_2015.XML");
    PacoteDados elementos = TabelasTribunal::pacote(arquivo);
    const int consultoria = elementos.localiza(QStringLiteral("CODIGO"), QStringLiteral("35"));
    if (consultoria >= 0)
        elementos.removeLinha(consultoria);
    elementos.grava(pasta + QLatin1Char('/') + arquivo);
}

}

void GeradorDemo::gera(const OpcoesDemo &o)
{
    const QString pasta = QDir(o.pasta).absolutePath() + QLatin1Char('/');
    if (QFileInfo::exists(pasta)) {
        if (!o.forcar)
            throw ErroArquivo(QStringLiteral("A pasta %1 já existe. Use --force para substituí-la.").arg(pasta), pasta);
        if (!QDir(pasta).removeRecursively())
            throw ErroArquivo(QStringLiteral("Não foi possível apagar a pasta: ") + pasta, pasta);
    }
    if (!QDir().mkpath(pasta + QStringLiteral("RTM")))
        throw ErroArquivo(QStringLiteral("Não é possível criar o diretório: ") + pasta, pasta);

    avisa(o, QStringLiteral("VORA.INI"));
    escreveVora(pasta, o.ano);
    avisa(o, QStringLiteral("TABDEF"));
    BancoContabil::cria(BancoContabil::Pcasp, pasta + QStringLiteral("TABDEF/TCE_PCASP.FDB"));
    gravaTabelas(pasta + QStringLiteral("TABDEF"));
    const Rascunho rascunho(qint64(50) * 1024 * 1024 * o.escala);
    DemoExercicio::Resultado anterior;
    for (int ano : {o.ano - 1, o.ano}) {
        const QString destino = pasta + QStringLiteral("ARQ%1/VORA%1.FDB").arg(ano);
        const QString banco = rascunho.caminho(destino);
        avisa(o, QStringLiteral("ARQ%1/VORA%1.FDB").arg(ano));
        BancoContabil::cria(o.soColunasNomeadas ? BancoContabil::AnoNomeado : BancoContabil::Ano, banco);
        {
            ConexaoFirebird c;
            c.parametros.banco = banco;
            c.parametros.usuario = QStringLiteral("SYSDBA");
            c.parametros.charset = QStringLiteral("WIN1252");
            c.conecta();
            anterior = DemoExercicio::gera(c, ano, o.escala, ano == o.ano ? &anterior : nullptr, o.progresso);
            if (ano == o.ano)
                DemoPlanilha::gera(c, ano);
            DemoListas::gera(c, ano);
            if (ano == o.ano)
                DemoRegionais::gera(c, ano, pasta + QStringLiteral("ARQ%1").arg(ano));
            c.desconecta();
        }
        rascunho.entrega(destino);
    }
    DemoLrf::grava(pasta + QStringLiteral("ARQ%1").arg(o.ano), o.ano);
}
