// The texts of the help menu.
#pragma once

#include <QCoreApplication>
#include <QString>

inline QString HowToText()
{
    return QCoreApplication::translate("Help",
        "使い方\n"
        "\n"
        "1. 「始点をクリック」で、絵の白い場所をクリックすると、そこから光が出ます。\n"
        "2. 続けてクリックした点の方向へ光線が引かれます（赤）。\n"
        "3. 「種類」で 単線・散乱（壁で 126 本に散る青い光）・平行線（両側に 10 本の青い光）を選びます。\n"
        "4. 「消去」で光線を消します。新しい始点は「始点をクリック」を選び直してから。\n"
        "\n"
        "編集 > 元に戻す (Ctrl+Z) / やり直し (Ctrl+Shift+Z, Ctrl+Y) でクリックや消去を取り消せます。\n"
        "ファイル > 画像を保存 (Ctrl+S) で PNG・BMP・SVG・PDF に保存、印刷 (Ctrl+P) で印刷します。\n"
        "編集 > 画像をコピー (Ctrl+C) で絵をクリップボードに入れます。\n"
        "\n"
        "ファイル > シーンを開く (Ctrl+O)・サンプル、または画像をウィンドウに落とすと、別の望遠鏡を開けます（1000 × 700 画素）。\n"
        "編集 > シーンを編集 (Ctrl+E) の間は、メニューの横の道具で、ドラッグした四角や線を選んだ素材（壁・植毛紙・黒アルマイト・空間・平面鏡・凹面鏡・斜鏡）で塗り、\n"
        "接眼部や入口をドラッグで置きます。表示 > 接眼部と入口 でその場所が見えます。\n"
        "ファイル > 新しい望遠鏡 で口径と焦点距離から望遠鏡を作れます。\n"
        "ファイル > シーンを保存 で PNG に保存します。解析 > 迷光の角度特性 で迷光を調べます。\n"
        "解析 > 星の光 で入口全体に平行な光を送り、表示 > 迷光の発生源 で迷光を接眼部へ送る壁が見えます。\n"
        "表示 > 言語 / Language で日本語と English を選べます（次の起動から）。");
}

inline QString AboutText(const QString& version)
{
    return QCoreApplication::translate("Help",
                                       "Photonwalk %1\n"
                                       "Copyright (C) 2010 the Photonwalk authors. All rights reserved.\n"
                                       "Written by the Photonwalk developers.")
        .arg(version);
}
