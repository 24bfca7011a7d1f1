#pragma once
// The maker's logo picture of the printed and copied pages.
#include <QImage>

QImage MakerLogo();
