#include "registers/ArvoreVinculos.h"

#include "registers/FiltroPesquisa.h"
#include "shell/ConjuntoDados.h"
#include "shell/Consulta.h"

namespace {

bool existe(ConexaoFirebird &conexao, const QString &base, const FiltroPesquisa &filtro)
{
    Consulta c(conexao, base + filtro.where());
    filtro.vincula(c);
    c.abre();
    return c.proximo();
}

}

QString ArvoreVinculos::comando()
{
    return QStringLiteral("SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                          "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");
}

QList<ArvoreVinculos::Grupo> ArvoreVinculos::monta(ConjuntoDados &cds)
{
    QList<Grupo> arvore;
    const QString espacos(3, u' ');
    QString anterior;
    bool primeiro = true;
    for (cds.primeiro(); !cds.eof(); cds.proximo()) {
        const QString grupo = cds.texto(QStringLiteral("VINGRUPO"));
        const QString codigo = cds.texto(QStringLiteral("VINCODIGO"));
        const QString textoGrupo = grupo + espacos + cds.texto(QStringLiteral("VINGRUPONOME"));
        if (primeiro || textoGrupo != anterior)
            arvore.append({textoGrupo, grupo, {}});
        primeiro = false;
        anterior = textoGrupo;
        arvore.last().vinculos.append(
            {grupo + u' ' + codigo + espacos + cds.texto(QStringLiteral("VINCODIGONOME")), grupo, codigo});
    }
    cds.primeiro();
    return arvore;
}

bool ArvoreVinculos::posiciona(ConjuntoDados &cds, const QString &grupo, const QString &codigo)
{
    const int atual = cds.linhaAtual();
    for (int i = 0; i < cds.registros(); ++i) {
        cds.posiciona(i);
        if (cds.texto(QStringLiteral("VINGRUPO")) == grupo && cds.texto(QStringLiteral("VINCODIGO")) == codigo)
            return true;
    }
    if (atual >= 0)
        cds.posiciona(atual);
    return false;
}

bool ArvoreVinculos::existeGrupo(ConexaoFirebird &conexao, const QString &grupo)
{
    FiltroPesquisa f;
    f.comecaCom(QStringLiteral("VINGRUPO"), grupo);
    return existe(conexao, QStringLiteral("select * FROM VINGRUPO"), f);
}

bool ArvoreVinculos::existeVinculo(ConexaoFirebird &conexao, const QString &grupo, const QString &codigo)
{
    FiltroPesquisa f;
    f.comecaCom(QStringLiteral("VINGRUPO"), grupo);
    f.comecaCom(QStringLiteral("VINCODIGO"), codigo);
    return existe(conexao, QStringLiteral("select * FROM VINCODIGO"), f);
}

QString ArvoreVinculos::mensagemGrupoInexistente(const QString &grupo)
{
    return QStringLiteral("Não existem vinculos iniciando com ") + grupo;
}

QString ArvoreVinculos::mensagemVinculoInexistente(const QString &grupo, const QString &codigo)
{
    return QStringLiteral("Não existem vinculos iniciando com grupo \"") + grupo
         + QStringLiteral("\" and subgrupo iniciando com \"") + codigo + u'"';
}
