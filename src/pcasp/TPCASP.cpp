#include "pcasp/TPCASP.h"

#include "pcasp/ListaUF.h"
#include "pcasp/RegrasContaCorrente.h"
#include "pcasp/TCatec.h"
#include "pcasp/TCodre.h"
#include "pcasp/TPCASPDespesaResult.h"
#include "pcasp/TPCASPReceitaResult.h"
#include "shell/ErroLumar.h"

#include <algorithm>

namespace {

const QString PADRAO = QStringLiteral("SP");

bool SoDigitos(const QString &s, bool aceitaPonto)
{
    for (const QChar c : s)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(aceitaPonto && c == QLatin1Char('.')))
            return false;
    return true;
}

QString Aspas(const QString &s)
{
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The filters of the definitions database name the account column
// "/*CONTA*/"; the ledger queries call it BALCO.
QString Filtro(const QString &filtro)
{
    QString s = filtro;
    return s.replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO"));
}

}

TPCASP::TPCASP(const QString &estado, const QString &exercicio, std::shared_ptr<IPCASPDataAccess> dataAccess)
    : FDataAccess(std::move(dataAccess)), FExercicio(exercicio)
{
    // The per-state tables are indexed by the state: a client register with
    // anything else would have nothing to index them with.
    const std::optional<TPCASPUF> uf = ListaUF::Estado(estado);
    if (!uf)
        throw ErroLumar(MensagemEstadoInvalido(estado));
    FUF = *uf;
    FEstado = ListaUF::Texto(FUF);
    FCunsultaUtilizaPcasp = true;

    const ResultadoConsulta cliente = FDataAccess->ConsultaContabil(QStringLiteral("select pcasp from cadcli"));
    FPCASPAtivo = !cliente.vazio() && cliente.texto(0, QStringLiteral("pcasp")) == QLatin1String("S");

    ResolveRegrasEstado();
}

std::shared_ptr<IPCASP> TPCASP::Create(const QString &estado, const QString &exercicio,
                                       std::shared_ptr<IPCASPDataAccess> dataAccess)
{
    return std::make_shared<TPCASP>(estado, exercicio, std::move(dataAccess));
}

void TPCASP::ResolveRegrasEstado()
{
    const ResultadoConsulta r = FDataAccess->ConsultaPCASP(
        QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
                       "from ESTADOS_PCASP where uf = ")
            + Aspas(FEstado),
        {});
    const auto padrao = [&r](const char *coluna) {
        return !r.vazio() && r.texto(0, QLatin1String(coluna)) == QLatin1String("S");
    };
    // Before 2014 these states had not adopted rules of their own yet.
    const auto anoInicial = [this](std::initializer_list<TPCASPUF> ufs) {
        return std::find(ufs.begin(), ufs.end(), FUF) != ufs.end() && Ano() < 2014;
    };
    const auto regra = [&](std::initializer_list<TPCASPUF> ufs, const char *coluna) {
        return anoInicial(ufs) || padrao(coluna) ? PADRAO : FEstado;
    };
    using enum TPCASPUF;
    F_UF_RECEITA = regra({ufRR, ufPI, ufPB}, "UTILIZA_RECEITA_PADRAO");
    F_UF_DESPESA = regra({ufRR, ufPI, ufPB}, "UTILIZA_DESPESA_PADRAO");
    F_UF_PLANO = regra({ufRR, ufPI, ufPB, ufPE}, "UTILIZA_PLANO_PADRAO");
    FUtilizaPlanoPadrao = F_UF_PLANO == PADRAO;
}

bool TPCASP::UtilizaPcasp()
{
    if (!FCunsultaUtilizaPcasp)
        return FUtilizaPcasp;
    if (FExercicio == QLatin1String("2014") && FUF == TPCASPUF::ufPA && FPCASPAtivo) {
        FUtilizaPcasp = true;
    } else {
        const ResultadoConsulta r = FDataAccess->ConsultaPCASP(
            QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = ") + Aspas(FEstado), {});
        const QString inicial = r.vazio() ? QString() : r.texto(0, QStringLiteral("exerc_inicial"));
        FUtilizaPcasp = inicial.compare(FExercicio) <= 0;
    }
    FCunsultaUtilizaPcasp = false;
    return FUtilizaPcasp;
}

bool TPCASP::UtilizaCodigoEstadual()
{
    return UtilizaPcasp() && ConstantesDaUF(FUF).UtilizaCodigoEstadual;
}

int TPCASP::NumeroEstado() const
{
    return ConstantesDaUF(FUF).NumeroEstado;
}

int TPCASP::TamanhoSubdesdobro(const QString &uf) const
{
    const std::optional<TPCASPUF> estado = ListaUF::Estado(uf);
    if (!estado)
        throw ErroLumar(MensagemUFInvalida(uf));
    return int(ConstantesDaUF(*estado).SubdesdobroPadrao.size());
}

std::shared_ptr<IPCASPDespesaResult> TPCASP::ConsultaDespesa(const QString &catec)
{
    ExigeCodigo(catec);
    const QString codigo = TCatec(catec).ToString(FUF);
    const ResultadoConsulta r = FDataAccess->ConsultaPCASP(
        QStringLiteral("select * from TABCATEC where CATEC = '") + codigo + QStringLiteral("' ")
            + QStringLiteral("and uf = '") + F_UF_DESPESA + QStringLiteral("' ") + QStringLiteral("and ano = '")
            + ExercicioSql() + QStringLiteral("' "),
        {});
    auto resultado = std::make_shared<TPCASPDespesaResult>();
    if (!r.vazio()) {
        resultado->SetFiltroDebito(Filtro(r.texto(0, QStringLiteral("EMPENHO_DEBITO"))));
        resultado->SetFiltroCredito(Filtro(r.texto(0, QStringLiteral("EMPENHO_CREDITO"))));
        resultado->SetContaDebito(r.texto(0, QStringLiteral("CONTA_VARIACAO")));
        resultado->SetContaCredito(r.texto(0, QStringLiteral("CONTA_COMPETEN")));
    }
    return resultado;
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::ConsultaReceita(const QString &codre)
{
    ExigeCodigo(codre);
    const QString codigo = TCodre(codre).ToString(FUF);
    const ResultadoConsulta r = FDataAccess->ConsultaPCASP(
        QStringLiteral("select * from tabreceita where codre = '") + codigo + QStringLiteral("' ")
            + QStringLiteral("and uf = '") + F_UF_RECEITA + QStringLiteral("' ") + QStringLiteral("and ano = '")
            + ExercicioSql() + QStringLiteral("' "),
        {});
    auto resultado = std::make_shared<TPCASPReceitaResult>();
    if (!r.vazio()) {
        resultado->SetFILTRO_BALCO_PATRIM_V(Filtro(r.texto(0, QStringLiteral("FILTRO_VARIACAO"))));
        resultado->SetFILTRO_BALCO_PATRIM_C(Filtro(r.texto(0, QStringLiteral("FILTRO_COMPETEN"))));
        resultado->SetCONTA_BALCO_PATRIM_V(r.texto(0, QStringLiteral("CONTA_VARIACAO")));
        resultado->SetCONTA_BALCO_PATRIM_C(r.texto(0, QStringLiteral("CONTA_COMPETEN")));
    }
    return resultado;
}

QString TPCASP::ContrapartidaGrupo(const QString &conta)
{
    const ResultadoConsulta r = FDataAccess->ConsultaPCASP(
        QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO=")
            + Aspas(QString::number(Ano() - 1)) + QStringLiteral(" AND UF = ") + Aspas(F_UF_PLANO)
            + QStringLiteral(" ORDER BY GRUPO"),
        {});
    for (int linha = 0; linha < r.registros(); ++linha) {
        if (r.texto(linha, QStringLiteral("CONTA")) != conta)
            continue;
        if (r.texto(linha, QStringLiteral("D_C")) != QLatin1String("D"))
            return QString();
        return r.texto(qMin(linha + 1, r.registros() - 1), QStringLiteral("CONTA"));
    }
    return QString();
}

std::optional<EntradaCC> TPCASP::EntradaContaCorrente(int codigo, const QString &formato) const
{
    return RegrasContaCorrente::Para(F_UF_PLANO, Ano()).Entrada(codigo, formato);
}

std::optional<QByteArray> TPCASP::DadosArquivoAuxiliar(const QString &nome)
{
    const ResultadoConsulta r = FDataAccess->ConsultaPCASP(
        QStringLiteral("select codigo,dados from arq_aux where nomearq = :NOMEARQ"),
        {{QStringLiteral("NOMEARQ"), nome.toUpper()}});
    if (r.vazio())
        return std::nullopt;
    const QVariant dados = r.valor(0, QStringLiteral("dados"));
    if (!dados.isValid() || dados.isNull())
        return std::nullopt;
    return dados.toByteArray();
}

int TPCASP::Ano() const
{
    bool ok = false;
    const int ano = FExercicio.toInt(&ok);
    if (!ok || FExercicio.isEmpty() || !SoDigitos(FExercicio, false))
        throw ErroConversao(MensagemExercicioInvalido(FExercicio));
    return ano;
}

QString TPCASP::ExercicioSql() const
{
    Ano();
    return FExercicio;
}

void TPCASP::ExigeCodigo(const QString &codigo)
{
    if (!SoDigitos(codigo, true))
        throw ErroConversao(MensagemCodigoInvalido(codigo));
}

QString TPCASP::MensagemEstadoInvalido(const QString &estado)
{
    return QStringLiteral("O estado \"%1\" do cadastro do cliente (CADCLI.est) não é uma UF válida. "
                          "Corrija o estado no cadastro do cliente.")
        .arg(estado);
}

QString TPCASP::MensagemExercicioInvalido(const QString &exercicio)
{
    return QStringLiteral("O exercício \"%1\" do cadastro do cliente (CADCLI.mexer) não é um ano válido.").arg(exercicio);
}

QString TPCASP::MensagemUFInvalida(const QString &uf)
{
    return QStringLiteral("\"%1\" não é uma UF válida.").arg(uf);
}

QString TPCASP::MensagemCodigoInvalido(const QString &codigo)
{
    return QStringLiteral("O código \"%1\" não é um código de despesa ou receita (só algarismos e pontos).").arg(codigo);
}
