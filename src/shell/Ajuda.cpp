#include "shell/Ajuda.h"

#include "shell/Pastas.h"

#include <QDir>
#include <QFileInfo>

const QList<Ajuda::Topico> &Ajuda::topicos()
{
    static const QList<Topico> lista{
        {QStringLiteral("::/IDH_Topic30.htm"), QStringLiteral("TFrmPrincipalPE2015"), {}},
        {QStringLiteral("::/IDH_Topic40.htm"), QStringLiteral("TFrmAgPolitico"), {}},
        {QStringLiteral("::/IDH_Topic40.htm"), QStringLiteral("TFrmTecnicoResponsavel"), {}},
        {QStringLiteral("::/IDH_Topic50.htm"), QStringLiteral("TFrmAgPoliticoOrdenador"), {}},
        {QStringLiteral("::/IDH_Topic60.htm"), QStringLiteral("TFrmAgPoliticoGestorUnidade"), {}},
        {QStringLiteral("::/IDH_Topic70.htm"), QStringLiteral("TFSagreEntidade"), {}},
        {QStringLiteral("::/IDH_Topic80.htm"), QStringLiteral("TFrmRelacionarFonte"), {}},
        {QStringLiteral("::/IDH_Topic90.htm"), QStringLiteral("TFM9"), QStringLiteral("tReceita")},
        {QStringLiteral("::/IDH_Topic110.htm"), QStringLiteral("TFM9"), QStringLiteral("tDespesa")},
        {QStringLiteral("::/IDH_Topic100.htm"), QStringLiteral("TFM9"), QStringLiteral("tabDeducao")},
        {QStringLiteral("::/IDH_Topic130.htm"), QStringLiteral("TfrmContaCorrentePI"), {}},
        {QStringLiteral("::/IDH_Topic140.htm"), QStringLiteral("TfrmAcerto"), {}},
        {QStringLiteral("::/IDH_Topic160.htm"), QStringLiteral("TfrmGeraArquivoTXT"), {}},
        {QStringLiteral("::/IDH_Topic170.htm"), QStringLiteral("TfrmPE_ANEXOS"), {}},
        {QStringLiteral("::/IDH_Topic175.htm"), QStringLiteral("TFrmAnexo_XVII"), {}},
        {QStringLiteral("::/IDH_Topic175.htm"), QStringLiteral("TFrmAnexo_Oficio"), {}},
        {QStringLiteral("::/IDH_Topic180.htm"), QStringLiteral("TfrmPE_REGIONAIS"), {}},
        {QStringLiteral("::/IDH_Topic185.htm"), QStringLiteral("TFRMANEXO_EXTRA"), {}},
        {QStringLiteral("::/IDH_Topic185.htm"), QStringLiteral("TFRMANEXO_ANUAIS"), {}},
        {QStringLiteral("::/IDH_Topic185.htm"), QStringLiteral("TFRMANEXO_ANUAIS_II"), {}},
        {QStringLiteral("::/IDH_Topic185.htm"), QStringLiteral("TFRMANEXO_ANUAIS_III"), {}},
        {QStringLiteral("::/IDH_Topic176.htm"), QStringLiteral("TFrmextrato"), {}},
        {QStringLiteral("::/IDH_Topic176.htm"), QStringLiteral("TTabela_I"), {}},
        {QStringLiteral("::/IDH_Topic176.htm"), QStringLiteral("TTabela_II"), {}},
        {QStringLiteral("::/IDH_Topic176.htm"), QStringLiteral("TTabela_III"), {}},
        {QStringLiteral("::/IDH_Topic190.htm"), QStringLiteral("TfrmPE_LC101"), {}},
        {QStringLiteral("::/IDH_Topic200.htm"), QStringLiteral("TfrmRelUnidade"), {}},
        {QStringLiteral("::/IDH_Topic215.htm"), QStringLiteral("TFrmPlanilhaExecel"), {}},
        {QStringLiteral("::/IDH_Topic4320.htm"), QStringLiteral("TfrmCOP"), {}},
    };
    return lista;
}

QString Ajuda::topico(const QString &janela, const QString &pagina)
{
    for (const Topico &t : topicos())
        if (t.janela == janela && (t.pagina.isEmpty() || t.pagina == pagina))
            return t.topico;
    return {};
}

QString Ajuda::pasta()
{
    return PastaPrograma() + QStringLiteral("help") + QDir::separator();
}

QString Ajuda::arquivo(const QString &topico)
{
    QString nome = topico;
    if (nome.startsWith(QLatin1String("::/")))
        nome = nome.mid(3);
    // Only a plain file name of the help folder; never a path out of it.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.startsWith(QLatin1Char('.')))
        return {};
    const QString caminho = pasta() + nome;
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

QString Ajuda::mensagemAusente()
{
    return QStringLiteral("O Arquivo de Ajuda do VORA 8.0 (VORA9.chm), \r\nNão foi Encontrado, Faça uma Atualização do "
                          "Item \"Arquivo de Ajuda do VORA 8.0\".");
}

QString Ajuda::tituloAusente()
{
    return QStringLiteral("Arquivo de Ajuda");
}
