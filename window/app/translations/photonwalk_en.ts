<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>Photonwalk: ニュートン式反射望遠鏡の中の光の道筋を二次元で描きます。</source>
        <translation>Photonwalk: draws the paths of light inside a Newtonian reflecting telescope, in two dimensions.</translation>
    </message>
    <message>
        <source>--angles、--threads、--csv は --study と一緒に指定してください</source>
        <translation>Give --angles, --threads and --csv together with --study</translation>
    </message>
    <message>
        <source>--study は --render、--report、--view、--kind、--start、--end、--erase と一緒には使えません</source>
        <translation>--study cannot be used with --render, --report, --view, --kind, --start, --end or --erase</translation>
    </message>
    <message>
        <source>--study: --csv がありません。結果を書くファイルか、標準出力なら - を指定してください</source>
        <translation>--study: --csv is missing. Give the file to write the results to, or - for standard output</translation>
    </message>
    <message>
        <source>%1 は一度だけ指定してください（二つあります）</source>
        <translation>Give %1 only once (it is given twice)</translation>
    </message>
    <message>
        <source>%1 の値が空です。%2 を指定してください</source>
        <translation>The value of %1 is empty. Give %2</translation>
    </message>
    <message>
        <source>引数「%1」は使えません（開けるシーンは一つです。--help で使い方を表示します）</source>
        <translation>The argument &quot;%1&quot; cannot be used (only one scene can be opened; --help shows how to use the program)</translation>
    </message>
    <message>
        <source>開くシーンのファイル名が空です</source>
        <translation>The file name of the scene to open is empty</translation>
    </message>
    <message>
        <source>--kind、--start、--end、--erase は --render か --report と一緒に指定してください</source>
        <translation>Give --kind, --start, --end and --erase together with --render or --report</translation>
    </message>
    <message>
        <source>座標「%1」は X,Y の二つの整数で指定してください（例: 200,300）</source>
        <translation>Give the point &quot;%1&quot; as two whole numbers X,Y (for example 200,300)</translation>
    </message>
    <message>
        <source>FROM:TO:STEP の形ではありません。3 つの数をコロンで区切ってください (例 -15:15:0.5)。</source>
        <translation>Not of the form FROM:TO:STEP. Give 3 numbers separated by colons (for example -15:15:0.5).</translation>
    </message>
    <message>
        <source>「%1」は数ではありません。角度と刻みは度の小数で書いてください (例 -15:15:0.5)。</source>
        <translation>&quot;%1&quot; is not a number. Write the angles and the step as decimals in degrees (for example -15:15:0.5).</translation>
    </message>
    <message>
        <source>刻み STEP が 0 です。0 より大きい刻みを指定してください。</source>
        <translation>The step STEP is 0. Give a step greater than 0.</translation>
    </message>
    <message>
        <source>刻み STEP が負です。0 より大きい刻みを指定し、FROM ≦ TO にしてください。</source>
        <translation>The step STEP is negative. Give a step greater than 0, and make FROM ≤ TO.</translation>
    </message>
    <message>
        <source>FROM が TO より大きいです。FROM ≦ TO にしてください。</source>
        <translation>FROM is greater than TO. Make FROM ≤ TO.</translation>
    </message>
    <message>
        <source>角度が %1 個を超えます。範囲を狭めるか刻みを大きくしてください。</source>
        <translation>More than %1 angles. Narrow the range or make the step larger.</translation>
    </message>
    <message>
        <source>角度は -90 より大きく 90 より小さくしてください（光は筒の開いた端から右へ進みます）。</source>
        <translation>Angles must be greater than -90 and less than 90 (the light goes in at the tube&apos;s open end, rightwards).</translation>
    </message>
    <message>
        <source>この説明を表示して終わります。</source>
        <translation>Shows this help and exits.</translation>
    </message>
    <message>
        <source>版を表示して終わります。</source>
        <translation>Shows the version and exits.</translation>
    </message>
    <message>
        <source>ウィンドウを出さずに描き、画像を FILE に保存します（.png .bmp .svg .pdf）。</source>
        <translation>Draws without showing the window and saves the picture to FILE (.png .bmp .svg .pdf).</translation>
    </message>
    <message>
        <source>内蔵の望遠鏡の代わりに、シーンの画像 FILE を開いてから描きます（--study ではそのシーンを調べます）。</source>
        <translation>Opens the scene picture FILE instead of the built-in telescope before drawing (with --study, studies that scene).</translation>
    </message>
    <message>
        <source>光線がどこで終わったかを JSON で FILE に書きます（- で標準出力）。--render なしでは報告だけを書きます。</source>
        <translation>Writes where the rays ended to FILE as JSON (- for standard output). Without --render, only the report is written.</translation>
    </message>
    <message>
        <source>保存する絵の表示: ordinary（ふつうの線）、density（光の密度）。</source>
        <translation>The view of the saved picture: ordinary (the usual lines), density (the density of light).</translation>
    </message>
    <message>
        <source>表示「%1」はありません。ordinary か density を指定してください</source>
        <translation>There is no view &quot;%1&quot;. Give ordinary or density</translation>
    </message>
    <message>
        <source>以後のクリックの種類: single（単線）、scatter（散乱）、parallel（平行線）。</source>
        <translation>The kind of the clicks that follow: single (a single ray), scatter (scattered), parallel (parallel rays).</translation>
    </message>
    <message>
        <source>種類「%1」はありません。single、scatter、parallel のどれかを指定してください</source>
        <translation>There is no kind &quot;%1&quot;. Give single, scatter or parallel</translation>
    </message>
    <message>
        <source>「始点をクリック」にして (X,Y) をクリックします。</source>
        <translation>Chooses &quot;click the start point&quot; and clicks at (X,Y).</translation>
    </message>
    <message>
        <source>「終点をクリック」で (X,Y) をクリックします。</source>
        <translation>Clicks at (X,Y) with &quot;click the end point&quot;.</translation>
    </message>
    <message>
        <source>「消去」を押します。</source>
        <translation>Presses &quot;erase&quot;.</translation>
    </message>
    <message>
        <source>ウィンドウを出さずに迷光の角度特性を調べ、CSV に書きます。</source>
        <translation>Studies the stray light against the angle without showing the window, and writes it as CSV.</translation>
    </message>
    <message>
        <source>--study の角度の範囲と刻み（度。-90 より大きく 90 より小さく。既定 -15:15:0.5）。</source>
        <translation>The range and step of the angles for --study (degrees, greater than -90 and less than 90; default -15:15:0.5).</translation>
    </message>
    <message>
        <source>--study に使うスレッドの数（既定: コアの数。多くて %1）。</source>
        <translation>The number of threads for --study (default: the number of cores; at most %1).</translation>
    </message>
    <message>
        <source>--threads %1: 1 以上の整数を指定してください。</source>
        <translation>--threads %1: Give a whole number of 1 or more.</translation>
    </message>
    <message>
        <source>--study の結果を CSV で OUT に書きます（- で標準出力）。</source>
        <translation>Writes the results of --study to OUT as CSV (- for standard output).</translation>
    </message>
    <message>
        <source>--preview はウィンドウを開くときだけ使えます（--render、--report、--study とは一緒に使えません）</source>
        <translation>--preview is only for opening the window (not with --render, --report or --study)</translation>
    </message>
    <message>
        <source>ウィンドウを照準プレビュー付きで開きます（終点をクリックする前に、光線がポインターを追います）。</source>
        <translation>Opens the window with the aim preview on (the rays follow the pointer before the end point is clicked).</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>解析(&amp;A)</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>シーンを開く(&amp;O)…</source>
        <translation>&amp;Open Scene…</translation>
    </message>
    <message>
        <source>シーンを保存(&amp;N)…</source>
        <translation>Save Sce&amp;ne…</translation>
    </message>
    <message>
        <source>画像を保存(&amp;S)…</source>
        <translation>&amp;Save Picture…</translation>
    </message>
    <message>
        <source>印刷(&amp;P)…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>画像をコピー(&amp;C)</source>
        <translation>&amp;Copy Picture</translation>
    </message>
    <message>
        <source>消去(&amp;D)</source>
        <translation>&amp;Erase</translation>
    </message>
    <message>
        <source>シーンを編集(&amp;M)</source>
        <translation>Edit Scene (&amp;M)</translation>
    </message>
    <message>
        <source>100%(&amp;1)</source>
        <translation>100% (&amp;1)</translation>
    </message>
    <message>
        <source>200%(&amp;2)</source>
        <translation>200% (&amp;2)</translation>
    </message>
    <message>
        <source>ウィンドウに合わせる(&amp;W)</source>
        <translation>Fit to &amp;Window</translation>
    </message>
    <message>
        <source>光の密度(&amp;L)</source>
        <translation>&amp;Light Density</translation>
    </message>
    <message>
        <source>照準プレビュー(&amp;P)</source>
        <translation>Aim &amp;Preview</translation>
    </message>
    <message>
        <source>迷光の角度特性(&amp;S)…</source>
        <translation>&amp;Stray Light by Angle…</translation>
    </message>
    <message>
        <source>使い方(&amp;H)</source>
        <translation>&amp;How to Use</translation>
    </message>
    <message>
        <source>Photonwalk について(&amp;A)</source>
        <translation>&amp;About Photonwalk</translation>
    </message>
    <message>
        <source>光軸と焦点(&amp;X)</source>
        <translation>A&amp;xis and Focus</translation>
    </message>
</context>
<context>
    <name>OpticsOverlay</name>
    <message>
        <source>焦点</source>
        <translation>focus</translation>
    </message>
</context>
<context>
    <name>Saving</name>
    <message>
        <source>「%1」は保存できる形式ではありません。
拡張子を .png、.bmp、.svg、.pdf のどれかにしてください。</source>
        <translation>&quot;%1&quot; is not a format that can be saved.
Give the file one of the extensions .png, .bmp, .svg or .pdf.</translation>
    </message>
    <message>
        <source>「%1」に画像を書けませんでした: %2
もう一度保存してください。</source>
        <translation>Could not write the picture to &quot;%1&quot;: %2
Please save it again.</translation>
    </message>
    <message>
        <source>「%1」に保存できません: %2
書き込める場所を選んでください。</source>
        <translation>Cannot save to &quot;%1&quot;: %2
Choose a place that can be written.</translation>
    </message>
    <message>
        <source>「%1」に画像を書けませんでした: %2
ディスクの空きと書き込みの権限を確かめてください。</source>
        <translation>Could not write the picture to &quot;%1&quot;: %2
Check the room on the disk and the permission to write.</translation>
    </message>
    <message>
        <source>報告を標準出力に書けませんでした。出力先を確かめてください。</source>
        <translation>Could not write the report to standard output. Check where it goes.</translation>
    </message>
    <message>
        <source>報告を「%1」に書けませんでした（%2）。書き込めるファイル名とディスクの空きが必要です。</source>
        <translation>Could not write the report to &quot;%1&quot; (%2). A file name that can be written, and room on the disk, are needed.</translation>
    </message>
    <message>
        <source>「%1」はフォルダーです。書き込むファイルの名前を指定してください。</source>
        <translation>&quot;%1&quot; is a folder. Give the name of a file to write.</translation>
    </message>
    <message>
        <source>「%1」は --scene で読むシーン「%2」と同じファイルです。別のファイル名を指定してください。</source>
        <translation>&quot;%1&quot; is the same file as the scene &quot;%2&quot; read with --scene. Give another file name.</translation>
    </message>
    <message>
        <source>「%1」と「%2」は同じファイルです。絵と報告には別のファイル名を指定してください。</source>
        <translation>&quot;%1&quot; and &quot;%2&quot; are the same file. Give the picture and the report different file names.</translation>
    </message>
</context>
<context>
    <name>SceneMetadata</name>
    <message>
        <source>「%1」の %2 の値「%3」は読めないため無視し、凹面鏡は内蔵の規則で反射させます。「sphere CX,CY,R」（中心と半径）か「paraboloid VX,VY,F」（頂点と焦点距離）の形で、画素単位の小数（大きさ %4 まで、R と F は 0 より大きく）が必要です。</source>
        <translation>The %2 value &quot;%3&quot; of &quot;%1&quot; cannot be read and was ignored; the concave mirror reflects by the built-in rule. It must be &quot;sphere CX,CY,R&quot; (centre and radius) or &quot;paraboloid VX,VY,F&quot; (vertex and focal length), decimals in pixels (at most %4 in size, R and F greater than 0).</translation>
    </message>
</context>
<context>
    <name>Study</name>
    <message>
        <source>CSV を標準出力に書けません: %1。出力先を確かめてください。</source>
        <translation>Cannot write the CSV to standard output: %1. Check where it goes.</translation>
    </message>
    <message>
        <source>CSV を %1 に書けません: %2。書き込めるフォルダーのファイルを --csv に指定し、ディスクの空きを確かめてください。</source>
        <translation>Cannot write the CSV to %1: %2. Give --csv a file in a folder that can be written, and check the room on the disk.</translation>
    </message>
    <message>
        <source>--threads %1: 多すぎるため %2 にしました。</source>
        <translation>--threads %1: Too many, so %2 are used.</translation>
    </message>
    <message>
        <source>メモリが足りないため、シーンを作れません。ほかのプログラムを閉じてからやり直してください。</source>
        <translation>Not enough memory to make the scene. Close other programs and try again.</translation>
    </message>
    <message>
        <source>中断しました（シグナル %1）。CSV は書いていません。</source>
        <translation>Stopped (signal %1). No CSV was written.</translation>
    </message>
    <message>
        <source>解析中 %1 %（Ctrl+C で中止）</source>
        <translation>analysing %1% (Ctrl+C to stop)</translation>
    </message>
</context>
<context>
    <name>StudyWindow</name>
    <message>
        <source>グラフを %1 に保存できません: %2
書き込める場所とディスクの空きを確かめてください。</source>
        <translation>Cannot save the chart to %1: %2
Check that the place can be written and that the disk has room.</translation>
    </message>
    <message>
        <source>数値を %1 に保存できません: %2
書き込める場所とディスクの空きを確かめてください。</source>
        <translation>Cannot save the values to %1: %2
Check that the place can be written and that the disk has room.</translation>
    </message>
    <message>
        <source>グラフを保存</source>
        <translation>Save the chart</translation>
    </message>
    <message>
        <source>迷光.png</source>
        <translation>stray-light.png</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png);;SVG 画像 (*.svg)</source>
        <translation>PNG picture (*.png);;SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>数値を保存</source>
        <translation>Save the values</translation>
    </message>
    <message>
        <source>迷光.csv</source>
        <translation>stray-light.csv</translation>
    </message>
</context>
<context>
    <name>Workbench</name>
    <message>
        <source>シーンの画像 (%1);;すべてのファイル (*)</source>
        <translation>Scene pictures (%1);;All files (*)</translation>
    </message>
    <message>
        <source>シーンを開く</source>
        <translation>Open a scene</translation>
    </message>
    <message>
        <source>シーンを保存</source>
        <translation>Save the scene</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
</context>
</TS>
