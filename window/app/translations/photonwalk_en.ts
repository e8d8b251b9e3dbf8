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
        <source>保存する絵の表示: ordinary（ふつうの線）、density（光の密度）、arrivals（接眼部に届く光）。</source>
        <translation>The view of the saved picture: ordinary (the usual lines), density (the density of light), arrivals (the light reaching the eyepiece).</translation>
    </message>
    <message>
        <source>表示「%1」はありません。ordinary、density、arrivals のどれかを指定してください</source>
        <translation>There is no view &quot;%1&quot;. Give ordinary, density or arrivals</translation>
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
    <message>
        <source>--new-telescope と --scene（開くシーンのファイル）は一緒に使えません。シーンは一つです</source>
        <translation>--new-telescope and --scene (a scene file to open) cannot be used together: there is one scene</translation>
    </message>
    <message>
        <source>内蔵の望遠鏡の代わりに、寸法 (mm) から設計したニュートン式望遠鏡を使います。aperture と focal-length は必須です（例 aperture=200,focal-length=900,primary=sphere）。</source>
        <translation>Uses a Newtonian telescope designed from its dimensions (mm) instead of the built-in one. aperture and focal-length are required (for example aperture=200,focal-length=900,primary=sphere).</translation>
    </message>
    <message>
        <source>使うシーン（--new-telescope や --scene のもの）を PNG で FILE に保存します。</source>
        <translation>Saves the scene in use (that of --new-telescope or --scene) to FILE as PNG.</translation>
    </message>
    <message>
        <source>シーンは標準出力ではなくファイルに保存してください（/dev/stdout なら書けます）</source>
        <translation>Save the scene to a file, not to standard output (/dev/stdout can be written)</translation>
    </message>
    <message>
        <source>この実行の言語: ja（日本語）、en（English）。ウィンドウでは 表示 &gt; 言語 で選んだものより先です。</source>
        <translation>The language of this run: ja (日本語), en (English). For the window it comes before the choice under View &gt; Language.</translation>
    </message>
    <message>
        <source>--study は --render、--report、--view、--kind、--start、--end、--erase、--starlight と一緒には使えません</source>
        <translation>--study cannot be used with --render, --report, --view, --kind, --start, --end, --erase or --starlight</translation>
    </message>
    <message>
        <source>--kind、--start、--end、--erase、--starlight は --render か --report と一緒に指定してください</source>
        <translation>Give --kind, --start, --end, --erase and --starlight together with --render or --report</translation>
    </message>
    <message>
        <source>ANGLE か ANGLE,N の形で指定してください（例 2.5 や 2.5,4）。</source>
        <translation>Give it as ANGLE or ANGLE,N (e.g. 2.5 or 2.5,4).</translation>
    </message>
    <message>
        <source>角度「%1」は数ではありません。度の小数で書いてください（例 2.5）。</source>
        <translation>The angle “%1” is not a number. Write it as a decimal in degrees (e.g. 2.5).</translation>
    </message>
    <message>
        <source>N「%1」は 1 以上の整数で指定してください（入口の N 行ごとに 1 本）。</source>
        <translation>Give N “%1” as a whole number of 1 or more (one ray every N rows of the entrance).</translation>
    </message>
    <message>
        <source>星の光: 入口全体に角度 ANGLE 度（正は下向き）の平行光を、入口の N 行ごとに 1 本（既定 1）送ります。</source>
        <translation>Starlight: fills the whole entrance with parallel light at ANGLE degrees (positive is downwards), one ray every N rows of the entrance (default 1).</translation>
    </message>
    <message>
        <source>--sources は --study と一緒に指定してください</source>
        <translation>Give --sources together with --study</translation>
    </message>
    <message>
        <source>--csv と --sources を両方とも標準出力（-）には書けません。どちらかにファイルを指定してください</source>
        <translation>--csv and --sources cannot both go to standard output (-). Give a file for one of them</translation>
    </message>
    <message>
        <source>--study で、迷光を接眼部へ送った壁の画素ごとの割合を CSV（x,y,share）で OUT に書きます（- で標準出力）。</source>
        <translation>With --study, writes to OUT as CSV (x,y,share) the share of the light each wall pixel sent into the eyepiece as stray light (- for standard output).</translation>
    </message>
    <message>
        <source>--bounces は --study と一緒に指定してください</source>
        <translation>--bounces must be given with --study</translation>
    </message>
    <message>
        <source>--study で散乱光を追う回数: 1（既定）、2（壁に当たった散乱光がもう一度散乱します。時間はおよそ 40 倍かかります）。</source>
        <translation>How often --study follows scattered light: 1 (the default), or 2 (scattered light that a wall absorbs scatters once more; takes about 40 times as long).</translation>
    </message>
    <message>
        <source>--bounces %1: 1 か 2 を指定してください。</source>
        <translation>--bounces %1: give 1 or 2.</translation>
    </message>
    <message>
        <source>--text-size はウィンドウを開くときだけ使えます（--render、--report、--study、--save-scene とは一緒に使えません）</source>
        <translation>Use --text-size only when opening the window (not with --render, --report, --study or --save-scene)</translation>
    </message>
    <message>
        <source>言語「%1」はありません。ja か en を指定してください / There is no language &quot;%1&quot;: give ja or en</source>
        <translation>There is no language &quot;%1&quot;: give ja or en</translation>
    </message>
    <message>
        <source>この実行の文字とボタンの大きさ: 100、150、200（%）。絵の大きさは変わりません。ウィンドウでは 表示 &gt; 文字の大きさ で選んだものより先です。</source>
        <translation>The size of text and controls for this run: 100, 150 or 200 (%). The picture keeps its size. In the window it comes before the one chosen in View &gt; Text Size.</translation>
    </message>
    <message>
        <source>--text-size %1: 100、150、200 のどれかを指定してください。</source>
        <translation>--text-size %1: Give 100, 150 or 200.</translation>
    </message>
    <message>
        <source>メモリが足りないため、描けません。</source>
        <translation>Not enough memory to draw.</translation>
    </message>
    <message>
        <source>メモリが足りないため、続けられません。</source>
        <translation>Not enough memory to go on.</translation>
    </message>
    <message>
        <source>--labels は --study と一緒には使えません（名前は絵に入るものです）</source>
        <translation>--labels cannot be used with --study (the names go into a picture)</translation>
    </message>
    <message>
        <source>部品の名前（主鏡、斜鏡、接眼部、焦点、鏡筒、入口）を絵に入れます。ウィンドウでは 表示 &gt; 名前 をオンにして開きます。</source>
        <translation>Puts the parts&apos; names (primary, diagonal, eyepiece, focus, tube, entrance) into the picture. With the window, opens it with View &gt; Labels on.</translation>
    </message>
</context>
<context>
    <name>Counts</name>
    <message>
        <source>まだ光線はありません</source>
        <translation>No rays yet</translation>
    </message>
    <message>
        <source>消去しました</source>
        <translation>Erased</translation>
    </message>
    <message>
        <source>主光線: </source>
        <translation>Main ray: </translation>
    </message>
    <message>
        <source>主光線なし</source>
        <translation>No main ray</translation>
    </message>
    <message>
        <source>始点 </source>
        <translation>Start point </translation>
    </message>
    <message>
        <source>接眼部に到達</source>
        <translation>reached the eyepiece</translation>
    </message>
    <message>
        <source>壁で吸収</source>
        <translation>absorbed by a wall</translation>
    </message>
    <message>
        <source>画面外へ</source>
        <translation>left the picture</translation>
    </message>
    <message>
        <source>上</source>
        <translation>top</translation>
    </message>
    <message>
        <source>下</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>左</source>
        <translation>left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>right</translation>
    </message>
    <message>
        <source>打ち切り（折れ点の上限）</source>
        <translation>abandoned (vertex cap)</translation>
    </message>
    <message>
        <source>打ち切り（歩数の上限）</source>
        <translation>abandoned (step cap)</translation>
    </message>
    <message>
        <source>散乱</source>
        <translation>Scatter</translation>
    </message>
    <message>
        <source>平行線</source>
        <translation>Parallel</translation>
    </message>
    <message>
        <source>%1 本</source>
        <translation>%1 rays</translation>
    </message>
    <message>
        <source>接眼部 </source>
        <translation>eyepiece </translation>
    </message>
    <message>
        <source>壁 </source>
        <translation>wall </translation>
    </message>
    <message>
        <source>画面外 </source>
        <translation>left the picture </translation>
    </message>
    <message>
        <source>打ち切り </source>
        <translation>abandoned </translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
    <message>
        <source> ｜ </source>
        <translation> | </translation>
    </message>
    <message>
        <source>消去後の合計: 接眼部 %1 / %2 本</source>
        <translation>Since the last erase: eyepiece %1 / %2 rays</translation>
    </message>
    <message>
        <source>プレビュー: 接眼部 %1 / %2</source>
        <translation>Preview: eyepiece %1 / %2</translation>
    </message>
    <message>
        <source>接眼部に届いた光 直接 %1 %・迷光 %2 %</source>
        <translation>light reaching the eyepiece: direct %1 %, scattered %2 %</translation>
    </message>
    <message>
        <source>星の光 %1°（%2）</source>
        <translation>Starlight at %1° (%2)</translation>
    </message>
    <message>
        <source>毎行</source>
        <translation>every row</translation>
    </message>
    <message>
        <source>%1 行ごと</source>
        <translation>every %1 rows</translation>
    </message>
    <message>
        <source>主光線 %1 本</source>
        <translation>%1 main rays</translation>
    </message>
    <message>
        <source>・受光角内 %1 %</source>
        <translation>, accepted %1 %</translation>
    </message>
</context>
<context>
    <name>Density</name>
    <message>
        <source>通った光線の数（対数）</source>
        <translation>Rays through each pixel (log scale)</translation>
    </message>
</context>
<context>
    <name>Designer</name>
    <message>
        <source>「%1」は数ではありません。ミリメートルの小数で書いてください（例 200 や 31.75）。</source>
        <translation>&quot;%1&quot; is not a number. Write millimetres as a decimal (for example 200 or 31.75).</translation>
    </message>
    <message>
        <source>「%1」: 0 以上の長さにしてください。</source>
        <translation>&quot;%1&quot;: the length must be 0 or more.</translation>
    </message>
    <message>
        <source>「%1」: 0 より大きい長さにしてください。</source>
        <translation>&quot;%1&quot;: the length must be greater than 0.</translation>
    </message>
    <message>
        <source>遮光環「%1」は 位置:高さ（mm、0 より大きく）を + でつないで書いてください（例 300:20+500:15）。</source>
        <translation>Baffle &quot;%1&quot;: write position:height (mm, greater than 0), joined by + (for example 300:20+500:15).</translation>
    </message>
    <message>
        <source>口径</source>
        <translation>Aperture</translation>
    </message>
    <message>
        <source>焦点距離</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>主鏡</source>
        <translation>Primary</translation>
    </message>
    <message>
        <source>主鏡「%1」はありません。paraboloid（放物面）か sphere（球面）にしてください。</source>
        <translation>There is no primary &quot;%1&quot;. Use paraboloid or sphere.</translation>
    </message>
    <message>
        <source>筒の内径</source>
        <translation>Tube inner diameter</translation>
    </message>
    <message>
        <source>接眼筒から先の筒の長さ</source>
        <translation>Tube length past the focuser</translation>
    </message>
    <message>
        <source>接眼筒の内径</source>
        <translation>Drawtube inner diameter</translation>
    </message>
    <message>
        <source>接眼部の高さ（筒の内壁から焦点面まで）</source>
        <translation>Focuser height (tube inner wall to focal plane)</translation>
    </message>
    <message>
        <source>斜鏡の短径</source>
        <translation>Diagonal minor axis</translation>
    </message>
    <message>
        <source>斜鏡のオフセット</source>
        <translation>Diagonal offset</translation>
    </message>
    <message>
        <source>斜鏡のオフセット「%1」は on か off にしてください。</source>
        <translation>Diagonal offset &quot;%1&quot;: use on or off.</translation>
    </message>
    <message>
        <source>視野絞り</source>
        <translation>Field stop</translation>
    </message>
    <message>
        <source>遮光環（開いた端からの位置:高さ、+ でつなぐ）</source>
        <translation>Baffles (position from the open end:height, joined by +)</translation>
    </message>
    <message>
        <source>フードの長さ</source>
        <translation>Dew shield length</translation>
    </message>
    <message>
        <source>縮尺</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>縮尺「%1」は 0 より大きい数 (px/mm) にしてください。</source>
        <translation>Scale &quot;%1&quot; must be a number greater than 0 (px/mm).</translation>
    </message>
    <message>
        <source>「%1」は KEY=VALUE の形ではありません（例 aperture=200,focal-length=900）。</source>
        <translation>&quot;%1&quot; is not of the form KEY=VALUE (for example aperture=200,focal-length=900).</translation>
    </message>
    <message>
        <source>キー「%1」はありません。使えるのは %2 です。</source>
        <translation>There is no key &quot;%1&quot;. The keys are %2.</translation>
    </message>
    <message>
        <source>キー %1 は一度だけ書いてください。</source>
        <translation>Give the key %1 only once.</translation>
    </message>
    <message>
        <source>キー %1 の値が空です（%2）。</source>
        <translation>The key %1 has an empty value (%2).</translation>
    </message>
    <message>
        <source>%1 がありません。aperture（口径）と focal-length（焦点距離）は必ず書いてください。</source>
        <translation>%1 is missing. aperture and focal-length are both required.</translation>
    </message>
    <message>
        <source>放物面</source>
        <translation>paraboloid</translation>
    </message>
    <message>
        <source>球面</source>
        <translation>sphere</translation>
    </message>
    <message>
        <source>ニュートン式 %1 mm F%2 %3</source>
        <translation>Newtonian %1 mm F%2 %3</translation>
    </message>
    <message>
        <source>%1 は 0 より大きい長さ (mm) にしてください（%2 です）。</source>
        <translation>%1 must be a length greater than 0 (mm) (it is %2).</translation>
    </message>
    <message>
        <source>dew-shield は 0 以上の長さ (mm) にしてください（%1 です）。</source>
        <translation>dew-shield must be a length of 0 or more (mm) (it is %1).</translation>
    </message>
    <message>
        <source>scale は 0 より大きい数 (px/mm) にしてください（%1 です）。</source>
        <translation>scale must be a number greater than 0 (px/mm) (it is %1).</translation>
    </message>
    <message>
        <source>筒の内径 %1 mm が口径 %2 mm より小さく、主鏡が入りません。</source>
        <translation>The tube&apos;s inner diameter of %1 mm is smaller than the aperture of %2 mm: the primary does not fit.</translation>
    </message>
    <message>
        <source>焦点距離 %1 mm が短すぎます。斜鏡から焦点まで %2 mm あり、接眼筒が主鏡の上に来ます。</source>
        <translation>The focal length of %1 mm is too short: the diagonal is %2 mm from the focus, which puts the drawtube over the primary.</translation>
    </message>
    <message>
        <source>斜鏡の短径 %1 mm が筒の内径 %2 mm に収まりません。</source>
        <translation>The diagonal&apos;s minor axis of %1 mm does not fit in the tube&apos;s inner diameter of %2 mm.</translation>
    </message>
    <message>
        <source>斜鏡の短径 %1 mm が口径 %2 mm 以上で、光をすべてさえぎります。</source>
        <translation>The diagonal&apos;s minor axis of %1 mm is at least the aperture of %2 mm and blocks all the light.</translation>
    </message>
    <message>
        <source>視野絞り %1 mm が接眼筒の内径 %2 mm より大きいです。</source>
        <translation>The field stop of %1 mm is larger than the drawtube&apos;s inner diameter of %2 mm.</translation>
    </message>
    <message>
        <source>接眼筒から先の筒 %1 mm が接眼筒の半径 %2 mm より短く、接眼筒が筒の端からはみ出します。</source>
        <translation>The tube past the focuser, %1 mm, is shorter than the drawtube&apos;s radius of %2 mm: the drawtube would stick out of the tube&apos;s end.</translation>
    </message>
    <message>
        <source>遮光環の位置と高さは 0 より大きくしてください（%1:%2 です）。</source>
        <translation>A baffle&apos;s position and height must be greater than 0 (they are %1:%2).</translation>
    </message>
    <message>
        <source>高さ %1 mm の遮光環は筒（内径 %2 mm）をふさぎます。</source>
        <translation>A baffle %1 mm high closes the tube (inner diameter %2 mm).</translation>
    </message>
    <message>
        <source>遮光環の位置 %1 mm は主鏡より奥です。筒の開いた端から主鏡までの位置にしてください。</source>
        <translation>The baffle position of %1 mm lies behind the primary. Place it between the tube&apos;s open end and the primary.</translation>
    </message>
    <message>
        <source>縮尺 %1 px/mm では口径が 20 画素に満たず、光の道筋を描けません。</source>
        <translation>At a scale of %1 px/mm the aperture is less than 20 pixels, too small to trace the light.</translation>
    </message>
    <message>
        <source>焦点が筒の中にあります。接眼部の高さ (focuser-height) を大きくしてください。</source>
        <translation>The focus lies inside the tube. Make the focuser height (focuser-height) larger.</translation>
    </message>
    <message>
        <source>接眼筒が主鏡の上に来ます。焦点距離を長くするか、接眼部の高さを小さくしてください。</source>
        <translation>The drawtube comes over the primary. Make the focal length longer or the focuser height smaller.</translation>
    </message>
    <message>
        <source>接眼筒が筒の開いた端にかかります。接眼筒から先の筒 (front) を長くしてください。</source>
        <translation>The drawtube reaches the tube&apos;s open end. Make the tube past the focuser (front) longer.</translation>
    </message>
    <message>
        <source>遮光環（%1 列目）が主鏡より奥にあります。筒の開いた端から主鏡までの位置にしてください。</source>
        <translation>The baffle (column %1) lies behind the primary. Place it between the tube&apos;s open end and the primary.</translation>
    </message>
    <message>
        <source>遮光環（%1 列目）が接眼筒の穴にかかります。位置を変えてください。</source>
        <translation>The baffle (column %1) covers the drawtube&apos;s opening. Move it.</translation>
    </message>
    <message>
        <source>遮光環（%1 列目）が斜鏡にかかります。位置か高さを変えてください。</source>
        <translation>The baffle (column %1) reaches the diagonal. Change its position or height.</translation>
    </message>
    <message>
        <source>縮尺 %1 px/mm では望遠鏡が 1000 × 700 の画像に収まりません（収まるのは %2 px/mm までです）。</source>
        <translation>At a scale of %1 px/mm the telescope does not fit into the 1000 × 700 picture (it fits up to %2 px/mm).</translation>
    </message>
    <message>
        <source>望遠鏡が 1000 × 700 の画像に収まりません。</source>
        <translation>The telescope does not fit into the 1000 × 700 picture.</translation>
    </message>
    <message>
        <source>口径比 N = f / D: F%1</source>
        <translation>Focal ratio N = f / D: f/%1</translation>
    </message>
    <message>
        <source>斜鏡による遮蔽（直径比）d / D: %1 %</source>
        <translation>Obstruction by the diagonal (by diameter) d / D: %1 %</translation>
    </message>
    <message>
        <source>斜鏡による遮蔽（面積比）(d / D)²: %1 %</source>
        <translation>Obstruction by the diagonal (by area) (d / D)²: %1 %</translation>
    </message>
    <message>
        <source>斜鏡から焦点まで L = 筒の内径 / 2 + 接眼部の高さ: %1 mm</source>
        <translation>Diagonal to focus L = tube inner diameter / 2 + focuser height: %1 mm</translation>
    </message>
    <message>
        <source>斜鏡のオフセット d / (4N): %1 mm</source>
        <translation>Diagonal offset d / (4N): %1 mm</translation>
    </message>
    <message>
        <source>縮尺: %1 px/mm</source>
        <translation>Scale: %1 px/mm</translation>
    </message>
    <message>
        <source>新しい望遠鏡</source>
        <translation>New telescope</translation>
    </message>
    <message>
        <source>作る</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 を入れてください。</source>
        <translation>Enter the %1.</translation>
    </message>
    <message>
        <source>斜鏡の短径 %1 mm では視野の中心さえ完全には照らされません。中心の光の %2 % が斜鏡を外れます（描いた断面で）。斜鏡を %3 mm より大きくしてください。</source>
        <translation>A diagonal of %1 mm minor axis does not fully light even the centre of the field: %2 % of the centre&apos;s light misses it (in the section drawn). Make the diagonal larger than %3 mm.</translation>
    </message>
    <message>
        <source>内径 %1 mm の接眼筒は視野の中心の光の円錐さえ通しきりません（筒の内壁で %2 mm 必要です）。</source>
        <translation>A drawtube of %1 mm bore does not pass even the centre&apos;s cone of light whole (it needs %2 mm at the tube&apos;s inside wall).</translation>
    </message>
    <message>
        <source>位置 %1 mm、高さ %2 mm の遮光環</source>
        <translation>The baffle at %1 mm, %2 mm high,</translation>
    </message>
    <message>
        <source>%1が光束にかかります。筒の内壁から主鏡の縁の光まで %2 mm しかなく、中心の光の %3 %、完全照明視野の縁の光の %4 % をさえぎります（描いた断面で）。</source>
        <translation>%1 reaches into the beam: there are only %2 mm between the tube&apos;s inside wall and the light from the primary&apos;s edge, and it cuts %3 % of the centre&apos;s light and %4 % at the edge of the fully illuminated field (in the section drawn).</translation>
    </message>
    <message>
        <source>%1が完全照明視野（%2 mm）の縁の光の %3 % をさえぎります（描いた断面で）。</source>
        <translation>%1 cuts %3 % of the light at the edge of the fully illuminated field (%2 mm) (in the section drawn).</translation>
    </message>
    <message>
        <source>F%1 の球面鏡は球面収差が大きく、最良像点でも波面誤差 P-V %2 λ、ストレール比 %3 です（0.8 未満）。放物面にするか、焦点比を大きくしてください。</source>
        <translation>An f/%1 sphere has strong spherical aberration: even at best focus its wavefront error is %2 λ P-V and its Strehl ratio %3 (below 0.8). Make it a paraboloid or the focal ratio larger.</translation>
    </message>
    <message>
        <source>寸法が大きすぎて、省いた寸法を計算できません（口径 %1 mm、焦点距離 %2 mm）。望遠鏡の寸法にしてください。</source>
        <translation>The dimensions given are too large to work out those left out (aperture %1 mm, focal length %2 mm). Give the dimensions of a telescope.</translation>
    </message>
    <message>
        <source>斜鏡（短径 %1 mm）はオフセット d / (4N) = %2 mm で主鏡の方へずらすと、内径 %3 mm の筒からはみ出します。焦点比を大きくするか、diagonal-offset=off にしてください。</source>
        <translation>The diagonal (%1 mm minor axis), moved %2 mm towards the primary by its offset d / (4N), sticks out of the tube&apos;s inner diameter of %3 mm. Make the focal ratio larger or set diagonal-offset=off.</translation>
    </message>
    <message>
        <source>完全照明視野（接眼筒で決まる）: %1 mm</source>
        <translation>Fully illuminated field (limited by the drawtube): %1 mm</translation>
    </message>
    <message>
        <source>完全照明視野（斜鏡で決まる）: %1 mm</source>
        <translation>Fully illuminated field (limited by the diagonal): %1 mm</translation>
    </message>
    <message>
        <source>&#x3000;斜鏡が照らす (d·f − L·D) / (f − L): %1 mm</source>
        <translation>&#x3000;the diagonal lights (d·f − L·D) / (f − L): %1 mm</translation>
    </message>
    <message>
        <source>&#x3000;接眼筒が通す (b·f − h·D) / (f − h): %1 mm</source>
        <translation>&#x3000;the drawtube passes (b·f − h·D) / (f − h): %1 mm</translation>
    </message>
    <message>
        <source>ストレール比 exp(−(2π·RMS)²): %1</source>
        <translation>Strehl ratio exp(−(2π·RMS)²): %1</translation>
    </message>
    <message>
        <source>接眼部が光を受ける半角 atan((D + F) / (2f)): %1°</source>
        <translation>Half-angle the eyepiece takes light from atan((D + F) / (2f)): %1°</translation>
    </message>
    <message>
        <source>光軸上の波面誤差（最良像点、550 nm）:</source>
        <translation>Wavefront error on axis (best focus, 550 nm):</translation>
    </message>
    <message>
        <source>&#x3000;P-V D / (2048 N³): %1 λ、RMS P-V / 3.354: %2 λ</source>
        <translation>&#x3000;P-V D / (2048 N³): %1 λ, RMS P-V / 3.354: %2 λ</translation>
    </message>
</context>
<context>
    <name>EditorToolBar</name>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>ドラッグした矩形を素材で塗ります</source>
        <translation>Paints the dragged rectangle with the material</translation>
    </message>
    <message>
        <source>線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>ドラッグした二点の間を、選んだ幅の素材の線で塗ります</source>
        <translation>Paints a line of the material, of the chosen width, between the two points of the drag</translation>
    </message>
    <message>
        <source>接眼部</source>
        <translation>Eyepiece</translation>
    </message>
    <message>
        <source>ドラッグした矩形を接眼部にします（その中の壁に吸収された光線を数えます）</source>
        <translation>Makes the dragged rectangle the eyepiece (rays absorbed by a wall inside it are counted)</translation>
    </message>
    <message>
        <source>入口</source>
        <translation>Entrance</translation>
    </message>
    <message>
        <source>ドラッグした縦の線分を、迷光の角度特性で光が入る入口にします</source>
        <translation>Makes the dragged vertical segment the entrance, where the stray-light study lets light in</translation>
    </message>
    <message>
        <source>幅 </source>
        <translation>Width </translation>
    </message>
    <message>
        <source>線の幅（画素）。斜めの壁は 2 以上で光線がすり抜けません</source>
        <translation>Line width in pixels. A slanted wall of 2 or more lets no ray slip through</translation>
    </message>
    <message>
        <source>%1 の矩形</source>
        <translation>rectangle of %1</translation>
    </message>
    <message>
        <source>%1 の線（幅 %2 画素）</source>
        <translation>line of %1 (width %2 px)</translation>
    </message>
    <message>
        <source>接眼部を置く</source>
        <translation>placing the eyepiece</translation>
    </message>
    <message>
        <source>入口を置く</source>
        <translation>placing the entrance</translation>
    </message>
    <message>
        <source>シーンを編集中: %1 — ドラッグで描きます。Ctrl+E で終わります</source>
        <translation>Editing the scene: %1 — drag to draw. Ctrl+E ends</translation>
    </message>
    <message>
        <source>%1: 反射率はシーンの値（シーンが決めていなければ 5 %、つや消しの黒塗装）</source>
        <translation>%1: reflects the scene&apos;s value (5 %, flat black paint, where the scene names none)</translation>
    </message>
    <message>
        <source>%1: 反射率 %2 %（赤 %3 / 255）</source>
        <translation>%1: reflects %2 % (red %3 / 255)</translation>
    </message>
</context>
<context>
    <name>FontCheck</name>
    <message>
        <source>日本語のフォントが入っていないため、画面の文字が四角で表示されます。パッケージ fonts-ipafont-gothic を入れてください（sudo apt install fonts-ipafont-gothic）。

No Japanese font is installed, so the window&apos;s texts show as boxes. Install the package fonts-ipafont-gothic (sudo apt install fonts-ipafont-gothic).</source>
        <translation>No Japanese font is installed, so the window&apos;s texts show as boxes. Install the package fonts-ipafont-gothic (sudo apt install fonts-ipafont-gothic).</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>消去</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>単線</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>平行線</source>
        <translation>Parallel</translation>
    </message>
    <message>
        <source>散乱</source>
        <translation>Scatter</translation>
    </message>
    <message>
        <source>座標</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>始点&#x3000;</source>
        <translation>Start </translation>
    </message>
    <message>
        <source>終点&#x3000;</source>
        <translation>End </translation>
    </message>
    <message>
        <source>マウス</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>始点をクリック</source>
        <translation>Click start</translation>
    </message>
    <message>
        <source>終点をクリック</source>
        <translation>Click end</translation>
    </message>
    <message>
        <source>Photonwalk
Copyright (C) 2010 the Photonwalk authors. All rights reserved.
Written by the Photonwalk developers.</source>
        <translation>Photonwalk
Copyright (C) 2010 the Photonwalk authors. All rights reserved.
Written by the Photonwalk developers.</translation>
    </message>
    <message>
        <source>白い場所をクリックしてください</source>
        <translation>Please click a white place</translation>
    </message>
    <message>
        <source>始点 (</source>
        <translation>Start (</translation>
    </message>
    <message>
        <source>終点 (</source>
        <translation>End (</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Photonwalk %1
Copyright (C) 2010 the Photonwalk authors. All rights reserved.
Written by the Photonwalk developers.</source>
        <translation>Photonwalk %1
Copyright (C) 2010 the Photonwalk authors. All rights reserved.
Written by the Photonwalk developers.</translation>
    </message>
    <message>
        <source>使い方

1. 「始点をクリック」で、絵の白い場所をクリックすると、そこから光が出ます。
2. 続けてクリックした点の方向へ光線が引かれます（赤）。
3. 「種類」で 単線・散乱（壁で 126 本に散る青い光）・平行線（両側に 10 本の青い光）を選びます。
4. 「消去」で光線を消します。新しい始点は「始点をクリック」を選び直してから。

編集 &gt; 元に戻す (Ctrl+Z) / やり直し (Ctrl+Shift+Z, Ctrl+Y) でクリックや消去を取り消せます。
ファイル &gt; 画像を保存 (Ctrl+S) で PNG・BMP・SVG・PDF に保存、印刷 (Ctrl+P) で印刷します。
編集 &gt; 画像をコピー (Ctrl+C) で絵をクリップボードに入れます。

ファイル &gt; シーンを開く (Ctrl+O)・サンプル、または画像をウィンドウに落とすと、別の望遠鏡を開けます（1000 × 700 画素）。
ファイル &gt; サンプル一覧 では、サンプルを縮小画と説明で選んで開けます。
編集 &gt; シーンを編集 (Ctrl+E) の間は、メニューの横の道具で、ドラッグした四角や線を選んだ素材（壁・植毛紙・黒アルマイト・空間・平面鏡・凹面鏡・斜鏡）で塗り、
接眼部や入口をドラッグで置きます。表示 &gt; 接眼部と入口 でその場所が見えます。
ファイル &gt; 新しい望遠鏡 で口径と焦点距離から望遠鏡を作れます。
ファイル &gt; シーンを保存 で PNG に保存します。解析 &gt; 迷光の角度特性 で迷光を調べます。
解析 &gt; 星の光 で入口全体に平行な光を送り、表示 &gt; 迷光の発生源 で迷光を接眼部へ送る壁が見えます。
星の光の窓のスライダーを動かすと、最後の星の光がその場で描き直されます（離すと元に戻す一回分）。「新しく追加」で星の光を増やせます。
星の光はそれぞれ自分の色で描かれ、種類が散乱のときだけ壁で散ります。

表示 &gt; 照準プレビュー（メニューの横のボタンも）: 終点をクリックする前に、いまクリックすれば出る光線が橙色でポインターを追います。
表示 &gt; 光軸と焦点 で光軸（点線）と、光が集まる焦点の位置が見えます。
表示 &gt; 名前 で主鏡・斜鏡・接眼部・焦点・鏡筒・入口に名前が付きます。保存・コピー・印刷した絵にも入ります。
表示 &gt; 光の密度 で、線の代わりに各画素を通った光線の数が色で見えます。
表示 &gt; 接眼部に届く光 で、接眼部で終わる光線（主光線・散乱・平行線・星の光）が黒く縁取ったマゼンタで一番上に、ほかの光線は薄く見えます。照準プレビューでも同じです。
表示 &gt; 100% / 200% / ウィンドウに合わせる で絵の大きさを、表示 &gt; 全画面表示 (F11、Esc で戻る) で画面いっぱいに映します。
表示 &gt; 文字の大きさ で文字とボタンを 100・150・200 % にします（教室のプロジェクター向け。絵の大きさは変わりません）。
表示 &gt; 言語 / Language で日本語と English を選べます（次の起動から）。</source>
        <translation>How to use

1. With &quot;Click start&quot;, click a white place of the picture: the light starts there.
2. Each further click draws a ray towards the clicked point (red).
3. Under &quot;Kind&quot; choose Single, Scatter (blue light scattered into 126 rays at a wall) or Parallel (10 blue rays beside it).
4. &quot;Erase&quot; clears the rays. For a new start point, choose &quot;Click start&quot; again first.

Edit &gt; Undo (Ctrl+Z) / Redo (Ctrl+Shift+Z, Ctrl+Y) take back clicks and erases.
File &gt; Save Picture (Ctrl+S) saves as PNG, BMP, SVG or PDF; Print (Ctrl+P) prints.
Edit &gt; Copy Picture (Ctrl+C) puts the picture on the clipboard.

File &gt; Open Scene (Ctrl+O), Samples, or a picture dropped on the window opens another telescope (1000 × 700 pixels).
File &gt; Sample Gallery shows the samples as thumbnails with their descriptions; choose one to open it.
While Edit &gt; Edit Scene (Ctrl+E) is on, the tools beside the menus paint a dragged rectangle or line with the chosen material (wall, flocking, black anodised aluminium, free space, horizontal, concave or diagonal mirror),
and a drag places the eyepiece or the entrance. View &gt; Eyepiece and Entrance shows where they are.
File &gt; New Telescope builds a telescope from its aperture and focal length.
File &gt; Save Scene saves it as PNG. Analysis &gt; Stray Light by Angle studies the stray light.
Analysis &gt; Starlight sends parallel light through the whole entrance, and View &gt; Stray Light Sources shows the walls that send stray light into the eyepiece.
In the starlight dialog, moving the slider draws the last starlight again at once (one undo step when you let go); &quot;Add New&quot; adds another starlight.
Each starlight is drawn in its own colour, and its walls scatter only with the Scatter kind.

View &gt; Aim Preview (also the button beside the menus): before you click the end point, the ray a click would fire follows the pointer in orange.
View &gt; Axis and Focus shows the optical axis (dashed) and where the light comes to focus.
View &gt; Labels names the primary, the diagonal, the eyepiece, the focus, the tube and the entrance; saved, copied and printed pictures carry the names too.
View &gt; Light Density shows, instead of the lines, how many rays crossed each pixel, in colour.
View &gt; Light Reaching the Eyepiece shows the rays that end in the eyepiece (main, scatter, parallel and starlight rays) in magenta edged in black above everything, the other rays faded; the aim preview marks them the same way.
View &gt; 100% / 200% / Fit to Window size the picture; View &gt; Full Screen (F11, Esc to leave) fills the screen with it.
View &gt; Text Size sets the text and the controls to 100, 150 or 200 % (for a projector in a classroom; the picture keeps its size).
View &gt; Language / 言語 chooses 日本語 or English (from the next start).</translation>
    </message>
</context>
<context>
    <name>Labels</name>
    <message>
        <source>焦点</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>接眼部（視野絞り）</source>
        <translation>Eyepiece (field stop)</translation>
    </message>
    <message>
        <source>斜鏡</source>
        <translation>Diagonal mirror</translation>
    </message>
    <message>
        <source>入口</source>
        <translation>Entrance</translation>
    </message>
    <message>
        <source>主鏡</source>
        <translation>Primary mirror</translation>
    </message>
    <message>
        <source>鏡筒</source>
        <translation>Tube</translation>
    </message>
</context>
<context>
    <name>Materials</name>
    <message>
        <source>壁</source>
        <translation>wall</translation>
    </message>
    <message>
        <source>空間</source>
        <translation>free space</translation>
    </message>
    <message>
        <source>平面鏡</source>
        <translation>horizontal mirror</translation>
    </message>
    <message>
        <source>凹面鏡</source>
        <translation>concave mirror</translation>
    </message>
    <message>
        <source>斜鏡</source>
        <translation>diagonal mirror</translation>
    </message>
    <message>
        <source>植毛紙</source>
        <translation>flocking</translation>
    </message>
    <message>
        <source>黒アルマイト</source>
        <translation>black anodised aluminium</translation>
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
        <source>接眼部に届く光(&amp;R)</source>
        <translation>Light &amp;Reaching the Eyepiece</translation>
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
        <source>全画面表示(&amp;F)</source>
        <translation>&amp;Full Screen</translation>
    </message>
    <message>
        <source>接眼部と入口(&amp;I)</source>
        <translation>Eyep&amp;iece and Entrance</translation>
    </message>
    <message>
        <source>新しい望遠鏡(&amp;T)…</source>
        <translation>New &amp;Telescope…</translation>
    </message>
    <message>
        <source>サンプル(&amp;E)</source>
        <translation>Sampl&amp;es</translation>
    </message>
    <message>
        <source>言語 / Language(&amp;G)</source>
        <translation>Lan&amp;guage / 言語</translation>
    </message>
    <message>
        <source>光軸と焦点(&amp;X)</source>
        <translation>A&amp;xis and Focus</translation>
    </message>
    <message>
        <source>星の光(&amp;L)…</source>
        <translation>Star&amp;light…</translation>
    </message>
    <message>
        <source>迷光の発生源(&amp;S)</source>
        <translation>Stray Light &amp;Sources</translation>
    </message>
    <message>
        <source>文字の大きさ(&amp;Z)</source>
        <translation>Text Si&amp;ze</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>名前(&amp;N)</source>
        <translation>La&amp;bels</translation>
    </message>
    <message>
        <source>サンプル一覧(&amp;G)…</source>
        <translation>Sample &amp;Gallery…</translation>
    </message>
</context>
<context>
    <name>OpticsOverlay</name>
    <message>
        <source>焦点</source>
        <translation>focus</translation>
    </message>
    <message>
        <source>斜鏡の手前の焦点</source>
        <translation>focus before the diagonal</translation>
    </message>
</context>
<context>
    <name>PlaceWarnings</name>
    <message>
        <source>接眼部 (%1, %2)–(%3, %4) には壁の画素がありません。光線は接眼部の中の壁に吸収されたときに接眼部に届いたと数えられるため、このままでは一本も数えられません。</source>
        <translation>The eyepiece (%1, %2)–(%3, %4) holds no wall pixel. A ray reaches the eyepiece when a wall inside it absorbs it, so as it is no ray will be counted.</translation>
    </message>
    <message>
        <source>入口 x = %1、y %2〜%3 は %4 画素の壁を横切っています。そこからは平行な光が入りません。</source>
        <translation>The entrance x = %1, y %2–%3 crosses %4 wall pixels. No parallel light comes in there.</translation>
    </message>
</context>
<context>
    <name>PlacesOverlay</name>
    <message>
        <source>接眼部</source>
        <translation>Eyepiece</translation>
    </message>
    <message>
        <source>入口</source>
        <translation>Entrance</translation>
    </message>
</context>
<context>
    <name>Samples</name>
    <message>
        <source>内蔵のニュートン式望遠鏡</source>
        <translation>Built-in Newtonian telescope</translation>
    </message>
    <message>
        <source>Photonwalk が起動したときの望遠鏡です。</source>
        <translation>The telescope Photonwalk starts with.</translation>
    </message>
    <message>
        <source>バッフル 3 枚の筒</source>
        <translation>Tube with three baffles</translation>
    </message>
    <message>
        <source>筒の中の 3 枚のバッフルが、壁から接眼部へ向かう迷光をさえぎります。</source>
        <translation>Three baffles inside the tube stop stray light on its way from the walls to the eyepiece.</translation>
    </message>
    <message>
        <source>フード付きの筒</source>
        <translation>Tube with a dew shield</translation>
    </message>
    <message>
        <source>筒の先に延ばしたフードが、斜めから入る光を減らします。</source>
        <translation>A dew shield lengthens the tube and keeps out light that comes in at a slant.</translation>
    </message>
    <message>
        <source>黒くない筒（鏡の壁）</source>
        <translation>Unblackened tube (mirror walls)</translation>
    </message>
    <message>
        <source>筒の内側が光を吸わずに映すと、迷光がどれだけ増えるかを示します。</source>
        <translation>Walls that mirror the light instead of absorbing it: how much more stray light reaches the eyepiece.</translation>
    </message>
    <message>
        <source>口径 200 mm F4.5 放物面鏡</source>
        <translation>200 mm f/4.5 paraboloid</translation>
    </message>
    <message>
        <source>ファイル &gt; 新しい望遠鏡 で設計した、よくある大きさの望遠鏡です。</source>
        <translation>A telescope of a common size, designed as File &gt; New Telescope designs it.</translation>
    </message>
    <message>
        <source>口径 150 mm F8 球面鏡</source>
        <translation>150 mm f/8 sphere</translation>
    </message>
    <message>
        <source>F8 ほど暗い球面鏡は、放物面鏡とほとんど同じに光を集めます。</source>
        <translation>At f/8 a spherical mirror brings light to focus almost as a paraboloid does.</translation>
    </message>
    <message>
        <source>口径 150 mm F3 球面鏡</source>
        <translation>150 mm f/3 sphere</translation>
    </message>
    <message>
        <source>明るい球面鏡は光を一点に集めません（球面収差）。</source>
        <translation>A fast spherical mirror does not bring light to one point (spherical aberration).</translation>
    </message>
    <message>
        <source>口径 150 mm F3 放物面鏡</source>
        <translation>150 mm f/3 paraboloid</translation>
    </message>
    <message>
        <source>同じ明るさの放物面鏡は、光を一点に集めます。</source>
        <translation>A paraboloid just as fast brings it to one point.</translation>
    </message>
</context>
<context>
    <name>SaveOffer</name>
    <message>
        <source>編集したシーンは保存されていません。保存しますか？</source>
        <translation>The edited scene has not been saved. Do you want to save it?</translation>
    </message>
    <message>
        <source>シーン「%1」の変更は保存されていません。保存しますか？</source>
        <translation>The changes to the scene “%1” have not been saved. Do you want to save them?</translation>
    </message>
    <message>
        <source>保存しないと、シーンへの編集は失われます。</source>
        <translation>If you do not save, your edits to the scene will be lost.</translation>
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
        <source>メモリが足りません</source>
        <translation>not enough memory</translation>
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
        <source>%1 の「%2」と %3 の「%4」は同じファイルです。それぞれに別のファイル名を指定してください。</source>
        <translation>&quot;%2&quot; of %1 and &quot;%4&quot; of %3 are the same file. Give each a file name of its own.</translation>
    </message>
    <message>
        <source>「%1」には書き込みが許されていません（読み取り専用）。書き込めるファイルの名前を指定してください。</source>
        <translation>&quot;%1&quot; may not be written (it is read-only). Give the name of a file that can be written.</translation>
    </message>
    <message>
        <source>読む側がいません（だれも読んでいない FIFO です）</source>
        <translation>nobody is reading (a FIFO with no reader)</translation>
    </message>
    <message>
        <source>PDF の書き出しを始められませんでした</source>
        <translation>PDF writer could not start</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>BMP 画像 (*.bmp)</source>
        <translation>BMP picture (*.bmp)</translation>
    </message>
    <message>
        <source>SVG 画像 (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>PDF 文書 (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
</context>
<context>
    <name>SceneMetadata</name>
    <message>
        <source>「%1」の %2 の値「%3」は読めないため無視し、凹面鏡は内蔵の規則で反射させます。「sphere CX,CY,R」（中心と半径）か「paraboloid VX,VY,F」（頂点と焦点距離）の形で、画素単位の小数（大きさ %4 まで、R と F は 0 より大きく）が必要です。</source>
        <translation>The %2 value &quot;%3&quot; of &quot;%1&quot; cannot be read and was ignored; the concave mirror reflects by the built-in rule. It must be &quot;sphere CX,CY,R&quot; (centre and radius) or &quot;paraboloid VX,VY,F&quot; (vertex and focal length), decimals in pixels (at most %4 in size, R and F greater than 0).</translation>
    </message>
    <message>
        <source>「%1」の %2 の値「%3」は読めないため無視し、壁の反射率は %4 とします。0 から 1 までの小数が必要です。</source>
        <translation>The %2 value &quot;%3&quot; of &quot;%1&quot; cannot be read and was ignored; the walls reflect %4. It must be a decimal from 0 to 1.</translation>
    </message>
    <message>
        <source>「%1」の %2 の値「%3」は読めないため無視し、接眼部はどの向きの光も受けるものとします。0 より大きく 90 以下の角度（度）が必要です。</source>
        <translation>The %2 value &quot;%3&quot; of &quot;%1&quot; cannot be read and was ignored; the eyepiece takes light from every direction. It must be an angle in degrees above 0 and at most 90.</translation>
    </message>
    <message>
        <source>「%1」の %2 の値「%3」は読めないため無視しました。%4 の形で、画像の内側の画素の番号（x 0〜999、y 0〜699、小さい方が先）が必要です。</source>
        <translation>The %2 value &quot;%3&quot; of &quot;%1&quot; cannot be read and was ignored. It must be %4, whole pixels inside the picture (x 0-999, y 0-699, smaller first).</translation>
    </message>
</context>
<context>
    <name>SceneRefusal</name>
    <message>
        <source>「%1」を読めません。読むことのできるファイルが必要です。</source>
        <translation>Cannot read &quot;%1&quot; (%2). A file that can be read is needed.</translation>
    </message>
    <message>
        <source>「%1」は通常のファイルではなく、%3です。1000 × 700 画素の画像ファイルが必要です。</source>
        <translation>&quot;%1&quot; is not a regular file but %2. A picture file of 1000 × 700 pixels is needed.</translation>
    </message>
    <message>
        <source>「%1」はシーンとして読める画像ファイルではありません（SVG は読みません）。PNG・BMP・GIF・JPEG・PBM/PGM/PPM・XPM の、1000 × 700 画素の画像が必要です。</source>
        <translation>&quot;%1&quot; is not an image file of a kind scenes are read from (SVG is not read). A picture of 1000 × 700 pixels, in PNG, BMP, GIF, JPEG, PBM/PGM/PPM or XPM, is needed.</translation>
    </message>
    <message>
        <source>「%1」は壊れているか、途中で切れています。欠けていない画像ファイルが必要です。</source>
        <translation>&quot;%1&quot; is corrupt or truncated (%2). A complete picture file is needed.</translation>
    </message>
    <message>
        <source>「%1」は %2 × %3 画素あり、大きすぎて安全に読み込めません。1000 × 700 画素の画像が必要です。</source>
        <translation>&quot;%1&quot; is %2 × %3 pixels, too large to decode safely. A picture of 1000 × 700 pixels is needed.</translation>
    </message>
    <message>
        <source>「%1」は %2 MB あり、シーンの画像としては大きすぎます。%3 MB 以下の、1000 × 700 画素の画像が必要です。</source>
        <translation>&quot;%1&quot; is %2 MB, too large for a scene picture. A picture of 1000 × 700 pixels, at most %3 MB, is needed.</translation>
    </message>
    <message>
        <source>「%1」は %2 × %3 画素です。シーンには 1000 × 700 画素の画像が必要です。</source>
        <translation>&quot;%1&quot; is %2 × %3 pixels. A scene must be exactly 1000 × 700 pixels.</translation>
    </message>
    <message>
        <source>「%1」の左下の画素 (0, 699) の青の値が %2 です。この画素の色が透明色になるので、空間（青の値 255）でなければなりません。</source>
        <translation>The bottom-left pixel (0, 699) of &quot;%1&quot; has the blue value %2. It must be free space (blue 255), since its colour is the one shown as transparent.</translation>
    </message>
    <message>
        <source>「%1」に保存できません。書き込みのできるフォルダーとファイル名、ディスクの空きが必要です。元のファイルはそのままです。</source>
        <translation>Cannot save &quot;%1&quot; (%2). A folder and file name that can be written, and room on the disk, are needed. Any existing file is unchanged.</translation>
    </message>
    <message>
        <source>名前付きパイプ</source>
        <translation>a named pipe (FIFO)</translation>
    </message>
    <message>
        <source>キャラクターデバイス</source>
        <translation>a character device</translation>
    </message>
    <message>
        <source>ブロックデバイス</source>
        <translation>a block device</translation>
    </message>
    <message>
        <source>ソケット</source>
        <translation>a socket</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>設定ファイル「%1」は通常のファイルではないため、使いません。設定はこの実行のあいだだけ覚えます。 The settings file &quot;%1&quot; is not a regular file, so it is not used; choices are kept for this run only.</source>
        <translation>The settings file &quot;%1&quot; is not a regular file, so it is not used; choices are kept for this run only.</translation>
    </message>
</context>
<context>
    <name>Sources</name>
    <message>
        <source>接眼部へ送った光（入った光の %、対数）</source>
        <translation>Sent to the eyepiece (% of the light in, log)</translation>
    </message>
    <message>
        <source>迷光の発生源: 消去してからの描画</source>
        <translation>Stray light sources: the drawing since the last erase</translation>
    </message>
    <message>
        <source>接眼部へ迷光を送った壁はありません</source>
        <translation>No wall sent stray light into the eyepiece</translation>
    </message>
    <message>
        <source>入った光のうち迷光として接眼部へ: %1</source>
        <translation>Stray light reaching the eyepiece: %1 of the light in</translation>
    </message>
    <message>
        <source>%1. %2  x %3–%4, y %5–%6</source>
        <translation>%1. %2  x %3–%4, y %5–%6</translation>
    </message>
    <message>
        <source>%1 %（受光角内 %2 %）</source>
        <translation>%1 % (accepted %2 %)</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>迷光の発生源: 解析「%1」</source>
        <translation>Stray light sources: study &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>StarlightDialog</name>
    <message>
        <source>星の光</source>
        <translation>Starlight</translation>
    </message>
    <message>
        <source>入口全体に、星からの平行な光を送ります。正の角度は画面の下向きです。散乱は壁の反射率に従います。</source>
        <translation>Sends parallel light from a star through the whole entrance. Positive angles point down on the screen. The walls scatter by their reflectance.</translation>
    </message>
    <message>
        <source> °</source>
        <translation> °</translation>
    </message>
    <message>
        <source>角度(&amp;A):</source>
        <translation>&amp;Angle:</translation>
    </message>
    <message>
        <source>入口の </source>
        <translation>one every </translation>
    </message>
    <message>
        <source> 行ごとに 1 本</source>
        <translation> rows of the entrance</translation>
    </message>
    <message>
        <source>光線(&amp;R):</source>
        <translation>&amp;Rays:</translation>
    </message>
    <message>
        <source>角度や光線を変えると、最後の星の光がその場で描き直されます。「新しく追加」は新しい星の光を加えます。</source>
        <translation>Changing the angle or the rays draws the last starlight again at once. &quot;Add New&quot; adds another starlight.</translation>
    </message>
    <message>
        <source>ドラッグすると星の光が角度に従って動きます（±30°）</source>
        <translation>Drag to move the starlight with the angle (±30°)</translation>
    </message>
    <message>
        <source>新しく追加(&amp;N)</source>
        <translation>Add &amp;New</translation>
    </message>
    <message>
        <source>この角度で新しい星の光を加えます。前の星の光はそのまま残ります</source>
        <translation>Adds a new starlight at this angle; the earlier starlight stays as it is</translation>
    </message>
</context>
<context>
    <name>StarlightLegend</name>
    <message>
        <source>星の光</source>
        <translation>Starlight</translation>
    </message>
</context>
<context>
    <name>StarlightNames</name>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>星の光 %1</source>
        <translation>Starlight %1</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>スレッドを作れないため、Photonwalk を起動できません。</source>
        <translation>Photonwalk cannot start: the system allows it no thread to draw with.</translation>
    </message>
    <message>
        <source>X や Wayland のディスプレイがありません。デスクトップのセッションの中で起動してください。</source>
        <translation>No X or Wayland display: start Photonwalk in a desktop session.</translation>
    </message>
    <message>
        <source>メモリが足りないため、Photonwalk を起動できません。</source>
        <translation>Not enough memory to start Photonwalk.</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>メモリが足りないため、古い %1 手順の履歴を捨てました（元に戻せません） ｜ %2</source>
        <translation>Not enough memory: the oldest %1 steps of the history were dropped and cannot be undone | %2</translation>
    </message>
</context>
<context>
    <name>Study</name>
    <message>
        <source>CSV を標準出力に書けません: %1。出力先を確かめてください。</source>
        <translation>Cannot write the CSV to standard output: %1. Check where it goes.</translation>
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
    <message>
        <source>CSV を %1 に書けません: %2。書き込めるフォルダーのファイルを %3 に指定し、ディスクの空きを確かめてください。</source>
        <translation>Cannot write the CSV to %1: %2. Give %3 a file in a folder that can be written, and check the room on the disk.</translation>
    </message>
</context>
<context>
    <name>StudyWindow</name>
    <message>
        <source>メモリが足りないため、解析を続けられませんでした。グラフはそのままです。</source>
        <translation>Not enough memory to go on with the study. The chart is as it was.</translation>
    </message>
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
        <source>数値を保存</source>
        <translation>Save the values</translation>
    </message>
    <message>
        <source>迷光.csv</source>
        <translation>stray-light.csv</translation>
    </message>
    <message>
        <source> °</source>
        <translation> °</translation>
    </message>
    <message>
        <source>迷光の角度特性</source>
        <translation>Stray Light by Angle</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>グラフを保存…</source>
        <translation>Save Chart…</translation>
    </message>
    <message>
        <source>数値を CSV で保存…</source>
        <translation>Save Values as CSV…</translation>
    </message>
    <message>
        <source>角度の範囲と刻みを選んで「開始」を押してください。</source>
        <translation>Choose the range and step of the angle and press &quot;Start&quot;.</translation>
    </message>
    <message>
        <source>入射角 (度、正は画面の下向き)</source>
        <translation>Angle of incidence (degrees, positive points down on the screen)</translation>
    </message>
    <message>
        <source>開始角</source>
        <translation>From angle</translation>
    </message>
    <message>
        <source>終了角</source>
        <translation>To angle</translation>
    </message>
    <message>
        <source>刻み</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>開始角が終了角より大きいです。開始角 ≦ 終了角にしてください。</source>
        <translation>The from angle is greater than the to angle. Make from ≤ to.</translation>
    </message>
    <message>
        <source>角度が多すぎます。範囲を狭めるか刻みを大きくしてください。</source>
        <translation>Too many angles. Narrow the range or make the step larger.</translation>
    </message>
    <message>
        <source>解析するシーンがありません。</source>
        <translation>There is no scene to study.</translation>
    </message>
    <message>
        <source>中止しています…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>中止しました。グラフはそのままです。</source>
        <translation>Cancelled. The chart is as it was.</translation>
    </message>
    <message>
        <source>二回目の散乱</source>
        <translation>Second bounce</translation>
    </message>
    <message>
        <source>散乱光が当たった壁で、同じ法則でもう一度散乱させます（時間はおよそ 40 倍かかります）。</source>
        <translation>Scattered light scatters once more, by the same law, off the wall it lands on (takes about 40 times as long).</translation>
    </message>
    <message>
        <source>散乱光</source>
        <translation>Scattered light</translation>
    </message>
    <message>
        <source>直接光</source>
        <translation>Direct light</translation>
    </message>
    <message>
        <source>%1 — %2 %3°: %4 %</source>
        <translation>%1 — %2 at %3°: %4 %</translation>
    </message>
    <message>
        <source>内蔵の望遠鏡</source>
        <translation>built-in telescope</translation>
    </message>
    <message>
        <source>%1 (ρ %2 %、壁ごとの値あり)</source>
        <translation>%1 (ρ %2 %, some walls their own)</translation>
    </message>
    <message>
        <source>%1 (ρ %2 %)</source>
        <translation>%1 (ρ %2 %)</translation>
    </message>
    <message>
        <source>%1、二回散乱</source>
        <translation>%1, two bounces</translation>
    </message>
    <message>
        <source>割合 (%、対数目盛、0 は描かない)</source>
        <translation>Share % (log; 0 not drawn)</translation>
    </message>
    <message>
        <source>グラフを消去</source>
        <translation>Clear Chart</translation>
    </message>
    <message>
        <source>「%1」を解析中: %2 個の角度…</source>
        <translation>Studying &quot;%1&quot;: %2 angles…</translation>
    </message>
    <message>
        <source>「%1」の解析が終わりました (%2 個の角度)。</source>
        <translation>The study of &quot;%1&quot; is done (%2 angles).</translation>
    </message>
    <message>
        <source>PNG 画像、1920 × 1080 (*.png);;SVG 画像 (*.svg)</source>
        <translation>PNG image, 1920 × 1080 (*.png);;SVG image (*.svg)</translation>
    </message>
    <message>
        <source>接眼部に届く光の割合（実線: 直接光、破線: 散乱光）</source>
        <translation>Share of the light reaching the eyepiece (solid: direct, dashed: scattered)</translation>
    </message>
    <message>
        <source>接眼部に届く光の割合（実線: 直接光、破線: 散乱光、点線: 受光角内の直接光、一点鎖線: 受光角内の散乱光）</source>
        <translation>Share of the light reaching the eyepiece (solid: direct, dashed: scattered, dotted: accepted direct, dash-dotted: accepted scattered)</translation>
    </message>
    <message>
        <source>受光角内の直接光</source>
        <translation>Accepted direct light</translation>
    </message>
    <message>
        <source>受光角内の散乱光</source>
        <translation>Accepted scattered light</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>処理の途中で原因の分からないエラーが起きました。もう一度操作してください。</source>
        <translation>An error of unknown cause occurred during the operation. Please try again.</translation>
    </message>
    <message>
        <source>図</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>Workbench</name>
    <message>
        <source>「%1」はもうあります。置き換えますか？</source>
        <translation>&quot;%1&quot; already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>置き換える</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>やめる</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>「%1」は開いているシーンのファイルです。絵で置き換えるとシーンが失われます。
別のファイル名を選んでください。</source>
        <translation>&quot;%1&quot; is the file of the open scene. Replacing it with the picture would lose the scene.
Choose another file name.</translation>
    </message>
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
    <message>
        <source>最近のシーン(&amp;R)</source>
        <translation>&amp;Recent Scenes</translation>
    </message>
    <message>
        <source>一覧を消去(&amp;C)</source>
        <translation>&amp;Clear List</translation>
    </message>
    <message>
        <source>素材(&amp;T)</source>
        <translation>Ma&amp;terial</translation>
    </message>
    <message>
        <source>画像を保存</source>
        <translation>Save the picture</translation>
    </message>
    <message>
        <source>印刷を始められませんでした。
プリンターの設定を確かめて、もう一度印刷してください。</source>
        <translation>Printing could not start.
Check the printer&apos;s settings and print again.</translation>
    </message>
    <message>
        <source>言語は次に Photonwalk を起動したときから変わります。</source>
        <translation>The language changes the next time Photonwalk starts.</translation>
    </message>
    <message>
        <source>今すぐ再起動しますか？</source>
        <translation>Restart now?</translation>
    </message>
    <message>
        <source>今すぐ再起動</source>
        <translation>Restart Now</translation>
    </message>
    <message>
        <source>あとで</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>サンプル</source>
        <translation>Samples</translation>
    </message>
</context>
</TS>
