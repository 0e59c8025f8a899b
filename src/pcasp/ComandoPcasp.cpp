#include "pcasp/ComandoPcasp.h"

#include "pcasp/ConsultaContaCorrente.h"
#include "pcasp/IPCASP.h"
#include "pcasp/ListaUF.h"
#include "pcasp/RegrasContaCorrente.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

#include <QRegularExpression>
#include <QTextStream>

#include <memory>

namespace {

QString nomeTipo(TipoEntradaCC tipo)
{
    switch (tipo) {
    case TipoEntradaCC::Nomes:
        return QStringLiteral("nomes");
    case TipoEntradaCC::ListaSelecao:
        return QStringLiteral("selecao");
    case TipoEntradaCC::ListaAgrupamento:
        return QStringLiteral("agrupamento");
    case TipoEntradaCC::ExpressaoChave:
        return QStringLiteral("expressao");
    case TipoEntradaCC::ClausulaAgrupamento:
        return QStringLiteral("clausula");
    }
    return {};
}

QString aspas(const QString &t)
{
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString valorTexto(const EntradaCC &e)
{
    if (e.tipo != TipoEntradaCC::Nomes)
        return aspas(e.valor.toString());
    QStringList nomes;
    for (const QString &n : e.valor.toStringList())
        nomes << (n.isEmpty() ? aspas(QString()) : n);
    return QLatin1Char('[') + nomes.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString umaLinha(QString texto)
{
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n]+"));
    return texto.replace(quebras, QStringLiteral(" ")).trimmed();
}

} // namespace

int ExecutaComandoPcasp(const OpcoesPcasp &opcoes, QTextStream &saida, QTextStream &erro)
{
    const auto uso = [&erro](const QString &texto) {
        erro << "lumar-cli: " << texto << '\n';
        erro.flush();
        return int(PcaspArgumentos);
    };
    if (!opcoes.uf.isEmpty() && ListaUF::IndexOf(opcoes.uf) < 0)
        return uso(QStringLiteral("--uf precisa da sigla de uma das 27 UFs (AC a TO), não \"%1\"").arg(opcoes.uf));
    static const QRegularExpression ano(QStringLiteral("^[0-9]{4}$"));
    if (!opcoes.ano.isEmpty() && !ano.match(opcoes.ano).hasMatch())
        return uso(QStringLiteral("--year precisa de um ano de quatro dígitos, não \"%1\"").arg(opcoes.ano));
    static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!opcoes.info.isEmpty() && !inteiro.match(opcoes.info).hasMatch())
        return uso(QStringLiteral("--info precisa de um número inteiro (o tipo de informação), não \"%1\"").arg(opcoes.info));
    if (!opcoes.formato.isEmpty() && !RegrasContaCorrente::TodosFormatos().contains(opcoes.formato))
        return uso(QStringLiteral("--format aceita A, S, G, TCES ou TCEG, não \"%1\"").arg(opcoes.formato));

    const QString uf = ListaUF::IndexOf(opcoes.uf) >= 0 ? ListaUF::Textos().at(ListaUF::IndexOf(opcoes.uf)) : QString();
    const bool cabecalho = opcoes.uf.isEmpty() && opcoes.info.isEmpty();
    std::unique_ptr<Tdm> dm;
    QString ufPlano = uf;
    QString exercicio = opcoes.ano;
    try {
        if (uf.isEmpty() || exercicio.isEmpty() || opcoes.preparar) {
            dm = std::make_unique<Tdm>();
            dm->DataModuleCreate();
            if (exercicio.isEmpty())
                exercicio = dm->qrCliente().valor(QStringLiteral("mexer")).toString().trimmed();
            if (!ano.match(exercicio).hasMatch()) {
                erro << "lumar-cli: o exercício do cadastro do cliente (CADCLI.MEXER = \"" << exercicio
                     << "\") não é um ano; informe --year\n";
                return PcaspFalha;
            }
            if (ufPlano.isEmpty())
                ufPlano = dm->FPCASP->UFPlano();
            if (cabecalho) {
                IPCASP &p = *dm->FPCASP;
                saida << "UFReceita " << p.UFReceita() << "\tUFDespesa " << p.UFDespesa() << "\tUFPlano "
                      << p.UFPlano() << "\tUtilizaPcasp " << (p.UtilizaPcasp() ? "S" : "N") << '\n';
            }
        }

        const RegrasContaCorrente regras = RegrasContaCorrente::Para(ufPlano, exercicio.toInt());
        QList<int> codigos;
        if (!opcoes.info.isEmpty())
            codigos << opcoes.info.toInt();
        else if (regras.EntradaComum())
            codigos << 0; // the one entry of every code
        else
            codigos = regras.Codigos();

        int linhas = 0;
        bool falhou = false;
        for (int codigo : codigos) {
            const QString rotulo = regras.EntradaComum() && opcoes.info.isEmpty() ? QStringLiteral("*")
                                                                                  : QString::number(codigo);
            const QStringList formatos = opcoes.formato.isEmpty() ? regras.Formatos(codigo) : QStringList{opcoes.formato};
            for (const QString &formato : formatos) {
                const std::optional<EntradaCC> e = regras.Entrada(codigo, formato);
                if (!e)
                    continue;
                ++linhas;
                saida << rotulo << '\t' << formato << '\t' << nomeTipo(e->tipo) << '\t' << valorTexto(*e);
                if (opcoes.preparar) {
                    QString resultado = QStringLiteral("ok");
                    try {
                        Consulta q(dm->Conexao, *ConsultaContaCorrente(regras, codigo, formato));
                        q.abre();
                        q.fecha();
                    } catch (const ErroLumar &x) {
                        resultado = umaLinha(x.mensagem());
                        falhou = true;
                    }
                    saida << '\t' << resultado;
                }
                saida << '\n';
            }
        }
        saida.flush();
        if (falhou)
            return PcaspFalha;
        if (linhas == 0) {
            erro << "lumar-cli: as regras do PCASP da UF " << ufPlano << " (" << exercicio
                 << ") não têm entrada para o pedido; o valor do chamador ficaria inalterado\n";
            erro.flush();
            return PcaspSemEntrada;
        }
        return PcaspOk;
    } catch (const EncerrarPrograma &) {
        return PcaspFalha;
    } catch (const ErroLumar &x) {
        saida.flush();
        erro << "lumar-cli: " << umaLinha(x.mensagem()) << '\n';
        erro.flush();
        return PcaspFalha;
    }
}
