#include "shell/ui/Imagens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

const QColor BRANCO(255, 255, 255);

// A person seen from the front, centred on x, head at the top of `alto`.
void pessoa(QPainter &p, qreal x, qreal topo, qreal escala)
{
    p.drawEllipse(QPointF(x, topo + 9 * escala), 8 * escala, 8 * escala);
    QPainterPath ombros;
    ombros.moveTo(x - 15 * escala, topo + 38 * escala);
    ombros.cubicTo(x - 15 * escala, topo + 22 * escala, x + 15 * escala, topo + 22 * escala, x + 15 * escala,
                   topo + 38 * escala);
    ombros.closeSubpath();
    p.drawPath(ombros);
}

void engrenagem(QPainter &p, QPointF centro, qreal raio, const QColor &fundo)
{
    p.save();
    p.translate(centro);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.rotate(i * 45.0);
        p.drawRoundedRect(QRectF(-raio * 0.22, -raio * 1.18, raio * 0.44, raio * 0.5), 1.5, 1.5);
        p.restore();
    }
    p.drawEllipse(QPointF(0, 0), raio * 0.86, raio * 0.86);
    p.setBrush(fundo);
    p.drawEllipse(QPointF(0, 0), raio * 0.34, raio * 0.34);
    p.restore();
}

void marca(QPainter &p, const QPolygonF &linha, qreal largura, const QColor &cor)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(cor, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(linha);
    p.restore();
}

}

QColor Imagens::cor(Figura f)
{
    switch (f) {
    case Arquivos:
        return QColor(0, 128, 128);
    case Relacionamentos:
        return QColor(38, 98, 178);
    case AgentePolitico:
    case Gestores:
    case Ordenadores:
    case Tecnico:
        return QColor(46, 125, 50);
    case Utilitarios:
        return QColor(204, 112, 16);
    case Relatorios:
    case Planilha:
        return QColor(112, 64, 156);
    case Sair:
        return QColor(183, 40, 40);
    case Ajuda:
        return QColor(30, 110, 190);
    case Aguarde:
    case Pasta:
        return QColor(0, 110, 110);
    }
    return QColor(0, 128, 128);
}

QPixmap Imagens::figura(Figura f, int lado)
{
    const qreal dpr = 1.0;
    QPixmap pm(lado, lado);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 64.0, lado / 64.0);

    // The badge.
    const QColor base = cor(f);
    QLinearGradient g(0, 2, 0, 62);
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(1, base.darker(125));
    p.setPen(QPen(base.darker(160), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(6, 5, 52, 24), 10, 10);

    p.setBrush(BRANCO);
    p.setPen(Qt::NoPen);
    const QColor fundo = base.darker(110);

    switch (f) {
    case Arquivos: {
        QPainterPath folha;
        folha.moveTo(18, 11);
        folha.lineTo(38, 11);
        folha.lineTo(47, 20);
        folha.lineTo(47, 53);
        folha.lineTo(18, 53);
        folha.closeSubpath();
        p.drawPath(folha);
        p.setBrush(base.lighter(150));
        p.drawPolygon(QPolygonF({QPointF(38, 11), QPointF(38, 20), QPointF(47, 20)}));
        p.setBrush(base);
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(23, 26 + i * 6, i == 3 ? 12 : 19, 2.6));
        p.setBrush(QColor(255, 200, 60));
        p.setPen(QPen(base.darker(150), 1.2));
        QPainterPath seta;
        seta.moveTo(44, 36);
        seta.lineTo(50, 36);
        seta.lineTo(50, 44);
        seta.lineTo(55, 44);
        seta.lineTo(47, 53);
        seta.lineTo(39, 44);
        seta.lineTo(44, 44);
        seta.closeSubpath();
        p.drawPath(seta);
        break;
    }
    case Relacionamentos: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(BRANCO, 5.5));
        p.save();
        p.translate(32, 32);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-22, -8, 26, 16), 8, 8);
        p.setPen(QPen(QColor(255, 220, 120), 5.5));
        p.drawRoundedRect(QRectF(-4, -8, 26, 16), 8, 8);
        p.restore();
        break;
    }
    case AgentePolitico:
        pessoa(p, 32, 12, 1.05);
        break;
    case Gestores:
        p.setBrush(QColor(255, 255, 255, 170));
        pessoa(p, 41, 13, 0.9);
        p.setBrush(BRANCO);
        pessoa(p, 26, 16, 0.95);
        break;
    case Ordenadores:
        pessoa(p, 28, 12, 1.0);
        p.setBrush(QColor(255, 200, 60));
        p.setPen(QPen(base.darker(150), 1.2));
        p.drawEllipse(QPointF(45, 43), 9, 9);
        marca(p, QPolygonF({QPointF(40.5, 43), QPointF(44, 47), QPointF(50, 39)}), 3, base.darker(140));
        break;
    case Tecnico:
        pessoa(p, 27, 12, 1.0);
        p.setBrush(QColor(255, 200, 60));
        p.setPen(QPen(base.darker(150), 1.2));
        p.drawRect(QRectF(38, 30, 15, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(base.darker(130));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(41, 35 + i * 5, 9, 2));
        break;
    case Utilitarios:
        engrenagem(p, QPointF(32, 33), 17, fundo);
        break;
    case Relatorios: {
        p.drawRect(QRectF(21, 11, 22, 14));
        p.setBrush(BRANCO);
        p.drawRoundedRect(QRectF(11, 23, 42, 20), 4, 4);
        p.setBrush(base.darker(140));
        p.drawRect(QRectF(17, 36, 30, 4));
        p.setBrush(QColor(120, 230, 120));
        p.drawEllipse(QPointF(46, 29), 2.2, 2.2);
        p.setBrush(BRANCO);
        p.setPen(QPen(base.darker(140), 1));
        p.drawRect(QRectF(20, 38, 24, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(base.lighter(120));
        p.drawRect(QRectF(24, 43, 16, 2));
        p.drawRect(QRectF(24, 48, 11, 2));
        break;
    }
    case Planilha: {
        p.drawRect(QRectF(13, 14, 38, 36));
        p.setBrush(QColor(120, 200, 120));
        p.drawRect(QRectF(13, 14, 38, 8));
        p.setBrush(base);
        for (int i = 1; i < 4; ++i)
            p.drawRect(QRectF(13, 22 + i * 7 - 1, 38, 1.5));
        p.drawRect(QRectF(25, 14, 1.5, 36));
        p.drawRect(QRectF(38, 14, 1.5, 36));
        break;
    }
    case Sair: {
        p.setBrush(QColor(255, 255, 255, 70));
        p.setPen(QPen(BRANCO, 3.5));
        p.drawRect(QRectF(14, 12, 22, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(BRANCO);
        p.drawPolygon(QPolygonF({QPointF(14, 12), QPointF(28, 17), QPointF(28, 56), QPointF(14, 52)}));
        p.setBrush(base.darker(130));
        p.drawEllipse(QPointF(24, 34), 2, 2);
        p.setBrush(QColor(255, 210, 90));
        QPainterPath seta;
        seta.moveTo(33, 29);
        seta.lineTo(43, 29);
        seta.lineTo(43, 22);
        seta.lineTo(55, 33);
        seta.lineTo(43, 44);
        seta.lineTo(43, 37);
        seta.lineTo(33, 37);
        seta.closeSubpath();
        p.drawPath(seta);
        break;
    }
    case Ajuda: {
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setBold(true);
        fonte.setPixelSize(40);
        p.setFont(fonte);
        p.setPen(BRANCO);
        p.drawText(QRectF(0, 2, 64, 62), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Aguarde: {
        p.setPen(QPen(BRANCO, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 12), QPointF(46, 12));
        p.drawLine(QPointF(18, 52), QPointF(46, 52));
        p.setPen(QPen(BRANCO, 2.5));
        p.setBrush(QColor(255, 255, 255, 60));
        QPainterPath vidro;
        vidro.moveTo(21, 14);
        vidro.lineTo(43, 14);
        vidro.cubicTo(43, 26, 34, 28, 34, 32);
        vidro.cubicTo(34, 36, 43, 38, 43, 50);
        vidro.lineTo(21, 50);
        vidro.cubicTo(21, 38, 30, 36, 30, 32);
        vidro.cubicTo(30, 28, 21, 26, 21, 14);
        p.drawPath(vidro);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 210, 90));
        p.drawPolygon(QPolygonF({QPointF(25, 20), QPointF(39, 20), QPointF(32, 29)}));
        p.drawPolygon(QPolygonF({QPointF(32, 40), QPointF(41, 49), QPointF(23, 49)}));
        break;
    }
    case Pasta: {
        p.setBrush(QColor(255, 215, 110));
        QPainterPath pasta;
        pasta.moveTo(10, 18);
        pasta.lineTo(26, 18);
        pasta.lineTo(30, 23);
        pasta.lineTo(54, 23);
        pasta.lineTo(54, 50);
        pasta.lineTo(10, 50);
        pasta.closeSubpath();
        p.drawPath(pasta);
        p.setBrush(QColor(255, 235, 170));
        p.drawRect(QRectF(10, 28, 44, 22));
        break;
    }
    }
    p.end();
    return pm;
}

QIcon Imagens::icone(Figura f)
{
    QIcon icone;
    for (int lado : {16, 24, 32, 48})
        icone.addPixmap(figura(f, lado));
    return icone;
}

void Imagens::desenhaEmblema(QPainter &p, const QRect &area, const QColor &cor)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(area.topLeft());
    p.scale(area.width() / 64.0, area.height() / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    // Pediment, architrave, five columns, two steps.
    p.drawPolygon(QPolygonF({QPointF(32, 4), QPointF(60, 18), QPointF(4, 18)}));
    p.drawRect(QRectF(6, 20, 52, 5));
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(9 + i * 10.5, 27, 5, 24));
    p.drawRect(QRectF(5, 52, 54, 4));
    p.drawRect(QRectF(2, 57, 60, 4));
    p.restore();
}

void Imagens::desenhaFaixa(QPainter &p, const QRect &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(area.topLeft(), area.topRight());
    fundo.setColorAt(0.0, QColor(0, 70, 74));
    fundo.setColorAt(0.45, QColor(0, 118, 120));
    fundo.setColorAt(1.0, QColor(4, 40, 48));
    p.fillRect(area, fundo);

    // A soft light behind the emblem and thin diagonal lines on the right.
    QRadialGradient luz(QPointF(area.left() + 48, area.center().y()), 90);
    luz.setColorAt(0, QColor(255, 255, 255, 55));
    luz.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(area, luz);
    p.setPen(QPen(QColor(255, 255, 255, 18), 10));
    for (int x = area.right() - 360; x < area.right() + 80; x += 26)
        p.drawLine(QPointF(x, area.bottom() + 4), QPointF(x + 60, area.top() - 4));

    const int alto = area.height();
    const QRect emblema(area.left() + 18, area.top() + (alto - 48) / 2, 48, 48);
    Imagens::desenhaEmblema(p, emblema, QColor(255, 255, 255, 235));

    QFont titulo(QStringLiteral("DejaVu Sans"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    QFont subtitulo(QStringLiteral("DejaVu Sans"));
    subtitulo.setPixelSize(12);
    const int x = emblema.right() + 18;
    p.setFont(titulo);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QPoint(x + 1, area.top() + alto / 2 - 3), QStringLiteral("Tribunal de Contas do Estado de Pernambuco"));
    p.setPen(BRANCO);
    p.drawText(QPoint(x, area.top() + alto / 2 - 4), QStringLiteral("Tribunal de Contas do Estado de Pernambuco"));
    p.setFont(subtitulo);
    p.setPen(QColor(178, 235, 235));
    p.drawText(QPoint(x + 1, area.top() + alto / 2 + 17),
               QStringLiteral("SAGRES  \u2022  Prestação de contas municipal  \u2022  Módulo LUMAR"));

    // The module's mark on the right.
    QFont marcaFonte(QStringLiteral("DejaVu Sans"));
    marcaFonte.setPixelSize(30);
    marcaFonte.setBold(true);
    marcaFonte.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(marcaFonte);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawText(area.adjusted(0, 0, -24, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("TCE-PE"));
    p.restore();
}
