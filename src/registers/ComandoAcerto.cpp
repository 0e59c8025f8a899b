#include "registers/ComandoAcerto.h"

#include "registers/AcertoEnvio.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

#include <QRegularExpression>
#include <QTextStream>

namespace {
enum Saida { Alterado = 0, Recusado = 2, Falha = 3 };
}

int ComandoAcerto::executa(const Pedido &pedido, QTextStream &saida, QTextStream &erro)
{
    const AcertoEnvio::Secao *secao = AcertoEnvio::secao(pedido.tipo);
    if (!secao) {
        erro << "lumar-cli: --kind aceita " << AcertoEnvio::tipos().join(QStringLiteral(", ")) << '\n';
        return Recusado;
    }
    static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-2])$"));
    if (!mesValido.match(pedido.mes).hasMatch()) {
        erro << "lumar-cli: --month precisa de um mês de 01 a 12\n";
        return Recusado;
    }
    try {
        Tdm dm;
        dm.Conexao.conecta();
        const QString ano = AcertoEnvio::anoCliente(dm.Conexao);
        const QString referencia = pedido.mes + QLatin1Char('.') + ano;
        const AcertoEnvio::Resultado r = AcertoEnvio::executa(dm.Conexao, *secao, pedido.identificador, referencia, ano);
        saida << r.caixa.texto << '\n' << "Linhas alteradas: " << r.linhas << '\n';
        saida.flush();
        switch (r.situacao) {
        case AcertoEnvio::Resultado::Situacao::Alterado:
            return Alterado;
        case AcertoEnvio::Resultado::Situacao::Recusado:
        case AcertoEnvio::Resultado::Situacao::NaoEncontrado:
            return Recusado;
        case AcertoEnvio::Resultado::Situacao::Falha:
            return Falha;
        }
        return Falha;
    } catch (const std::exception &e) {
        erro << "lumar-cli: " << QString::fromUtf8(e.what()) << '\n';
        return Falha;
    }
}

QString ComandoAcerto::ajuda()
{
    return QStringLiteral(
        "fix send-month: muda o mês de envio (referência MM do ano de CADCLI.MEXER) de um cadastro:\n"
        "  program        TABPROGRAMA.DT_INSERIR do programa\n"
        "  action         TABPROJATIV.DT_INSERIR da ação\n"
        "  unit           TABUNIDADE.DT_INSERIR da unidade orçamentária\n"
        "  appropriation  DESDIS.DT_INSERIR da ficha de despesa (só dígitos)\n"
        "  link           VINCODIGO.DT_INSERIR do vínculo (todos os grupos com esse código)\n"
        "  revenue        RECDIS.DT_INSERIR da ficha de receita (só dígitos)\n"
        "  supplier       SAGRES_FORNECEDOR.REF do fornecedor (CPF/CNPJ como gravado)\n"
        "  account        DESCON.DT_INSERIR da conta bancária\n"
        "Os códigos são comparados exatamente como digitados (\"29\" não encontra \"029\").\n"
        "Mostra a mensagem e o número de linhas alteradas.\n"
        "Saída: 0 alterado; 2 recusado ou não encontrado; 3 falha (configuração, banco de dados).");
}
