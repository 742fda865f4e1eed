#pragma once

#include <QFrame>
#include <cstdint>

namespace kestrova {

// A colour swatch that reports clicks (SecretPanel1, SecretPanel2).
class ColorSwatch : public QFrame {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    // 0x00BBGGRR, as Config.ini keeps colours.
    std::uint32_t Color() const { return color_; }
    void SetColor(std::uint32_t color);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t color_ = 0;
};

}  // namespace kestrova
