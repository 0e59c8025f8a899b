#include "reports/RelatorioExemplo.h"

#include <QDate>

namespace {

// A small linear congruential generator: the same numbers on every platform.
class Sorteio
{
public:
    explicit Sorteio(quint32 semente) : m_estado(semente) {}
    quint32 proximo()
    {
        m_estado = m_estado * 1664525u + 1013904223u;
        return m_estado >> 8;
    }
    int ate(int n) { return int(proximo() % quint32(n)); }

private:
    quint32 m_estado;
};

const char *const UNIDADES[] = {
    "02.001 - Secretaria de Educação",
    "02.002 - Secretaria de Saúde",
    "02.003 - Secretaria de Obras e Serviços Públicos",
    "02.004 - Secretaria de Assistência Social",
    "02.005 - Secretaria de Agricultura e Abastecimento",
};

const char *const CREDORES[] = {
    "José Antônio Gonçalves",
    "Maria da Conceição Araújo",
    "Construtora Pôr do Sol Ltda",
    "Farmácia São João Batista",
    "Gráfica e Editora Açaí",
    "Auto Peças Irmãos Magalhães",
    "Cooperativa Agrícola do Sertão",
    "Transportes Caetés S/A",
    "Lúcia Helena Figueirôa",
    "Distribuidora de Alimentos Jatobá",
};

const char *const HISTORICOS[] = {
    "Aquisição de material de expediente",
    "Serviços de manutenção predial",
    "Fornecimento de medicamentos da atenção básica",
    "Locação de veículo para transporte escolar",
    "Aquisição de gêneros alimentícios para a merenda escolar, conforme pregão presencial nº 012/2024",
    "Pagamento de diárias a servidor em viagem a Recife",
    "Serviços gráficos: impressão de cartilhas e formulários",
    "Recuperação de estradas vicinais da zona rural, medição nº 3 do contrato de obra",
};

template <typename T, size_t N>
constexpr int tamanho(const T (&)[N]) { return int(N); }

}

Relatorio RelatorioExemplo(int grupos, int linhasPorGrupo)
{
    Relatorio r;
    r.adicionaLinhaCabecalho(QStringLiteral("ESTADO DE PERNAMBUCO"));
    r.adicionaCabecalhoCliente(QStringLiteral("2024"),
                               QStringLiteral("PREFEITURA MUNICIPAL DE VILA ESPERANÇA DO AGRESTE"),
                               QStringLiteral("Rua da Conceição, 123 - Centro - CEP 55000-000"),
                               QStringLiteral("11.222.333/0001-81"));
    r.setTitulo(QStringLiteral("DEMONSTRATIVO DE DESPESAS EMPENHADAS POR UNIDADE"));
    r.adicionaSubtitulo(QStringLiteral("Período: 01/01/2024 até 31/03/2024"));
    r.setTextoRodape(QStringLiteral("Relatório de demonstração - dados fictícios"));
    r.setSombreamentoAlternado(true);

    r.adicionaColuna(QStringLiteral("Data"), 1.3, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Empenho"), 1.5);
    r.adicionaColuna(QStringLiteral("Credor"), 3.0);
    r.adicionaColuna(QStringLiteral("Histórico"), 4.3);
    const int empenhado = r.adicionaColuna(QStringLiteral("Valor\nEmpenhado"), 1.9, Relatorio::Formato::Moeda, true);
    const int pago = r.adicionaColuna(QStringLiteral("Valor\nPago"), 1.9, Relatorio::Formato::Moeda, true);
    r.adicionaFaixaTitulo(QStringLiteral("Execução"), empenhado, pago);

    Sorteio sorteio(2024);
    const QDate inicio(2024, 1, 2);
    int numero = 0;
    for (int g = 0; g < grupos; ++g) {
        r.iniciaGrupo(QStringLiteral("Unidade Orçamentária: ")
                      + QString::fromUtf8(UNIDADES[g % tamanho(UNIDADES)]));
        for (int i = 0; i < linhasPorGrupo; ++i) {
            ++numero;
            const QDate data = inicio.addDays(qint64(i) * 88 / qMax(1, linhasPorGrupo));
            const Moeda valor = Moeda::deEscalado(qint64(5000 + sorteio.ate(25000000)) * 100);
            QVariant valorPago;
            switch (sorteio.ate(3)) {
            case 0: valorPago = QVariant::fromValue(valor); break;
            case 1: valorPago = QVariant::fromValue(Moeda::deEscalado(valor.escalado() / 200 * 100)); break;
            default: break; // not paid yet: an empty cell
            }
            r.adicionaLinha({data,
                             QStringLiteral("%1/2024").arg(numero, 5, 10, QLatin1Char('0')),
                             QString::fromUtf8(CREDORES[sorteio.ate(tamanho(CREDORES))]),
                             QString::fromUtf8(HISTORICOS[sorteio.ate(tamanho(HISTORICOS))]),
                             QVariant::fromValue(valor),
                             valorPago});
        }
        r.fechaGrupo(QStringLiteral("Total da Unidade"));
    }
    r.adicionaTotalGeral(QStringLiteral("Total Geral"));
    r.adicionaTexto(QStringLiteral("Relatório de demonstração gerado com dados fictícios: os nomes, "
                                   "números e valores não correspondem a nenhuma entidade, credor ou empenho."));
    r.setAssinaturas({{QStringLiteral("Luís Cândido Ribeiro"), QStringLiteral("Prefeito")},
                      {QStringLiteral("Ana Beatriz Figueirôa"), QStringLiteral("Contadora")},
                      {QStringLiteral("Márcia Helena Guimarães"), QStringLiteral("Tesoureira")}});
    return r;
}
