<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>BackBandView</name>
    <message>
        <source>Back of the band, seen after turning the band over: the last card is on the left. Read-only.</source>
        <translation>Envers de la bande, vu après avoir retourné la bande&#xa0;: la dernière carte est à gauche. Lecture seule.</translation>
    </message>
</context>
<context>
    <name>BandControl</name>
    <message>
        <source>Paint pick</source>
        <translation>Peindre la duite</translation>
    </message>
    <message>
        <source>Flip slant</source>
        <translation>Inverser l&apos;inclinaison</translation>
    </message>
</context>
<context>
    <name>BandLockersView</name>
    <message>
        <source>Locks: the upper box keeps a warp from every change, the lower one keeps its slants. Click a box to lock or unlock its warp.</source>
        <translation>Verrous&#xa0;: la case du haut protège un fil de chaîne de tout changement, celle du bas garde ses inclinaisons. Cliquez une case pour verrouiller ou déverrouiller son fil de chaîne.</translation>
    </message>
</context>
<context>
    <name>BandModel</name>
    <message>
        <source>Computing solutions...</source>
        <translation>Calcul des solutions...</translation>
    </message>
</context>
<context>
    <name>BandWidget</name>
    <message>
        <source>Letterings for void warp moves may be inaccurate</source>
        <translation>Les lettres des fils de chaîne sans rotation peuvent être inexactes</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Bande</translation>
    </message>
    <message>
        <source>color</source>
        <translation>couleur</translation>
    </message>
    <message>
        <source>Change picks</source>
        <translation>Modifier les duites</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>A click on a pick paints it with the current colour</source>
        <translation>Un clic sur une duite la peint de la couleur courante</translation>
    </message>
    <message>
        <source>slant</source>
        <translation>inclinaison</translation>
    </message>
    <message>
        <source>A click on a pick flips its slant, / or \</source>
        <translation>Un clic sur une duite inverse son inclinaison, / ou \</translation>
    </message>
    <message>
        <source>Colour %1 (%2): click to paint with it, right-click to change it or name it</source>
        <translation>Couleur %1 (%2)&#xa0;: cliquez pour peindre avec, clic droit pour la changer ou la nommer</translation>
    </message>
    <message>
        <source>Colour %1, %2 (%3): click to paint with it, right-click to change it or its name</source>
        <translation>Couleur %1, %2 (%3)&#xa0;: cliquez pour peindre avec, clic droit pour la changer ou changer son nom</translation>
    </message>
    <message>
        <source>no name</source>
        <translation>sans nom</translation>
    </message>
    <message>
        <source>The name of the colour, shown on the palette</source>
        <translation>Le nom de la couleur, affiché sur la palette</translation>
    </message>
    <message>
        <source>Colour &amp;name:</source>
        <translation>&amp;Nom de la couleur&#xa0;:</translation>
    </message>
</context>
<context>
    <name>BatchRunner</name>
    <message>
        <source>Not enough memory to finish the command: nothing was written.</source>
        <translation>Pas assez de mémoire pour terminer la commande : rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Error on opening project file</source>
        <translation>Erreur à l&apos;ouverture du fichier de projet</translation>
    </message>
    <message>
        <source>Error on opening gtt file</source>
        <translation>Erreur à l&apos;ouverture du fichier gtt</translation>
    </message>
    <message>
        <source>Warning on opening gtt file</source>
        <translation>Avertissement à l&apos;ouverture du fichier gtt</translation>
    </message>
    <message>
        <source>The directory %1 does not exist.</source>
        <translation>Le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>output error</source>
        <translation>erreur de sortie</translation>
    </message>
    <message>
        <source>The output could not be written: %1</source>
        <translation>La sortie n&apos;a pas pu être écrite&#xa0;: %1</translation>
    </message>
    <message>
        <source>Unknown image format &apos;%1&apos;: use jpg, png or svg.</source>
        <translation>Format d&apos;image inconnu «&#xa0;%1&#xa0;»&#xa0;: utilisez jpg, png ou svg.</translation>
    </message>
    <message>
        <source>The colours of the picture %1 could not be reduced.</source>
        <translation>Les couleurs de l&apos;image %1 n&apos;ont pas pu être réduites.</translation>
    </message>
    <message>
        <source>The back of the band is only drawn for cards with 4 or 6 holes: nothing was written.</source>
        <translation>L&apos;envers de la bande n&apos;est dessiné que pour des cartes à 4 ou 6 trous&#xa0;: rien n&apos;a été écrit.</translation>
    </message>
</context>
<context>
    <name>ChartsHelp</name>
    <message>
        <source>How to read the charts</source>
        <translation>Comment lire les diagrammes</translation>
    </message>
    <message>
        <source>&lt;h2&gt;How to read the charts&lt;/h2&gt;&lt;h3&gt;The band&lt;/h3&gt;&lt;p&gt;&lt;img src=&quot;:/icons/pick-right.png&quot;&gt; &lt;img src=&quot;:/icons/pick-left.png&quot;&gt; Each column is the warp of one card, each slanted stitch one pick, the first pick at the bottom, as the band grows on the loom. Click a pick to paint it with the current colour, or to flip its slant when &lt;i&gt;slant&lt;/i&gt; is chosen. As soon as every pick of a warp is painted, Velmorante finds how its card is threaded and turned.&lt;/p&gt;&lt;h3&gt;The rotations&lt;/h3&gt;&lt;p&gt;One column per card, one row per pick of the pattern, the first pick at the bottom. A cell says how the card turns before that pick:&lt;/p&gt;%1&lt;p&gt;A small red square marks a pick at which the card is turned over. The row under the chart gives each card&apos;s mount, S or Z, and the figures below it the twist that builds up in the card&apos;s unwoven warp: turns forward minus turns backward, over one pattern (upper figure) and over the whole band (lower figure). A card whose twist passes the limit set in the Options is highlighted. The small marks beside the pick numbers show the picks after which every card is back at its starting position.&lt;/p&gt;&lt;h3&gt;The threading&lt;/h3&gt;&lt;p&gt;&lt;img src=&quot;:/icons/card-mount-hor.png&quot; height=&quot;70&quot;&gt; One column per card, one row per hole (A at the top): the colour of the thread in each hole. The picture shows how the holes are lettered around a card; the choices beside it set the lettering and the order of the numbers.&lt;/p&gt;&lt;h3&gt;Rotations click mode&lt;/h3&gt;&lt;p&gt;Edit → &lt;i&gt;Rotations click mode&lt;/i&gt; (F9) turns the work around: clicks set the turns and the hole colours, and the band follows. The window takes a yellow tint while this mode is on.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Comment lire les diagrammes&lt;/h2&gt;&lt;h3&gt;La bande&lt;/h3&gt;&lt;p&gt;&lt;img src=&quot;:/icons/pick-right.png&quot;&gt; &lt;img src=&quot;:/icons/pick-left.png&quot;&gt; Chaque colonne est le fil de chaîne d&apos;une carte, chaque point incliné une duite, la première duite en bas, comme la bande pousse sur le métier. Cliquez une duite pour la peindre de la couleur courante, ou pour inverser son inclinaison quand &lt;i&gt;inclinaison&lt;/i&gt; est choisi. Dès que toutes les duites d&apos;un fil de chaîne sont peintes, Velmorante trouve comment sa carte est enfilée et tournée.&lt;/p&gt;&lt;h3&gt;Les rotations&lt;/h3&gt;&lt;p&gt;Une colonne par carte, une ligne par duite du motif, la première duite en bas. Une case dit comment la carte tourne avant cette duite&#xa0;:&lt;/p&gt;%1&lt;p&gt;Un petit carré rouge marque une duite où la carte est retournée. La ligne sous le diagramme donne le montage de chaque carte, S ou Z, et les chiffres dessous la torsion qui s&apos;accumule dans la chaîne non tissée de la carte&#xa0;: tours en avant moins tours en arrière, sur un motif (chiffre du haut) et sur toute la bande (chiffre du bas). Une carte dont la torsion dépasse la limite fixée dans les Options est mise en évidence. Les petites marques à côté des numéros de duite montrent les duites après lesquelles chaque carte est revenue à sa position de départ.&lt;/p&gt;&lt;h3&gt;L&apos;enfilage&lt;/h3&gt;&lt;p&gt;&lt;img src=&quot;:/icons/card-mount-hor.png&quot; height=&quot;70&quot;&gt; Une colonne par carte, une ligne par trou (A en haut)&#xa0;: la couleur du fil dans chaque trou. L&apos;image montre comment les trous d&apos;une carte sont nommés&#xa0;; les choix à côté règlent le nommage et l&apos;ordre des numéros.&lt;/p&gt;&lt;h3&gt;Mode clic sur les rotations&lt;/h3&gt;&lt;p&gt;Édition → &lt;i&gt;Mode clic sur les rotations&lt;/i&gt; (F9) inverse le travail&#xa0;: les clics règlent les tours et les couleurs des trous, et la bande suit. La fenêtre prend une teinte jaune tant que ce mode est actif.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ColorWarpDialog</name>
    <message>
        <source>Painting warps</source>
        <translation>Coloration des fils de chaîne</translation>
    </message>
    <message>
        <source>Paint the selected warps with the current color?</source>
        <translation>Peindre les fils de chaîne sélectionnés avec la couleur courante&#xa0;?</translation>
    </message>
</context>
<context>
    <name>ColoringStyleDialog</name>
    <message>
        <source>Set coloring style of warps</source>
        <translation>Mode de coloration des fils de chaîne</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>cyclically (default)</source>
        <translation>cyclique (par défaut)</translation>
    </message>
    <message>
        <source>not cyclically</source>
        <translation>non cyclique</translation>
    </message>
    <message>
        <source>following hole letters</source>
        <translation>selon les lettres des trous</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Displays help on the command line options.</source>
        <translation>Affiche l&apos;aide sur les options de la ligne de commande.</translation>
    </message>
    <message>
        <source>Displays the version of the program.</source>
        <translation>Affiche la version du programme.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu « %1 ».</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Essayez « %1 --help » pour plus d&apos;informations.</translation>
    </message>
    <message>
        <source>Imports the GTT file IN, guesses every complete warp and saves the project given by --save, without opening a window.</source>
        <translation>Importe le fichier GTT IN, devine chaque fil de chaîne complet et enregistre le projet indiqué par --save, sans ouvrir de fenêtre.</translation>
    </message>
    <message>
        <source>IN.gtt</source>
        <translation>IN.gtt</translation>
    </message>
    <message>
        <source>OUT.vtd</source>
        <translation>OUT.vtd</translation>
    </message>
    <message>
        <source>Writes the threading, rotations, band and turning list images of INPUT (a project or a GTT file) into DIR, named &lt;project&gt;-threading.jpg, &lt;project&gt;-moves.jpg, &lt;project&gt;-band.jpg and &lt;project&gt;-turning.jpg (or .png, .svg with --format).</source>
        <translation>Écrit dans DIR les images de l&apos;enfilage, des rotations, du galon et de la liste des tours de INPUT (un projet ou un fichier GTT), nommées &lt;project&gt;-threading.jpg, &lt;project&gt;-moves.jpg, &lt;project&gt;-band.jpg et &lt;project&gt;-turning.jpg (ou .png, .svg avec --format).</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>Prints the threading, rotations, band and turning list pages of INPUT into the PDF file OUT.</source>
        <translation>Imprime les pages de l&apos;enfilage, des rotations, du galon et de la liste des tours de INPUT dans le fichier PDF OUT.</translation>
    </message>
    <message>
        <source>OUT.pdf</source>
        <translation>OUT.pdf</translation>
    </message>
    <message>
        <source>Writes the project INPUT (a project or a GTT file) as JSON on the standard output, or into the file given by --output.</source>
        <translation>Écrit le projet INPUT (un projet ou un fichier GTT) en JSON sur la sortie standard, ou dans le fichier donné par --output.</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>INPUT</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>A project (.vtd) to open, or a GTT file (.gtt) to import, in the window; with --export-images, --print-pdf or --export-gtt, the INPUT file.</source>
        <translation>Un projet (.vtd) à ouvrir ou un fichier GTT (.gtt) à importer dans la fenêtre&#xa0;; avec --export-images, --print-pdf ou --export-gtt, le fichier INPUT.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[FICHIER]</translation>
    </message>
    <message>
        <source>--import-gtt and --save go together.</source>
        <translation>--import-gtt et --save vont ensemble.</translation>
    </message>
    <message>
        <source>The INPUT file is missing.</source>
        <translation>Le fichier INPUT manque.</translation>
    </message>
    <message>
        <source>Writes the project INPUT (a project or a GTT file) as the threaded-in GTT file OUT.</source>
        <translation>Écrit le projet INPUT (un projet ou un fichier GTT) dans le fichier GTT OUT, motif enfilé.</translation>
    </message>
    <message>
        <source>OUT.gtt</source>
        <translation>OUT.gtt</translation>
    </message>
    <message>
        <source>The format of the images written by --export-images: jpg (the default), png or svg.</source>
        <translation>Le format des images écrites par --export-images&#xa0;: jpg (par défaut), png ou svg.</translation>
    </message>
    <message>
        <source>FORMAT</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <source>--format goes with --export-images.</source>
        <translation>--format va avec --export-images.</translation>
    </message>
    <message>
        <source>The file written by --dump instead of the standard output, replaced only once the whole dump is written.</source>
        <translation>Le fichier écrit par --dump au lieu de la sortie standard, remplacé seulement une fois tout le contenu écrit.</translation>
    </message>
    <message>
        <source>--output goes with --dump.</source>
        <translation>--output va avec --dump.</translation>
    </message>
    <message>
        <source>Unknown image format &apos;%1&apos;: use jpg, png or svg.</source>
        <translation>Format d&apos;image inconnu «&#xa0;%1&#xa0;»&#xa0;: utilisez jpg, png ou svg.</translation>
    </message>
    <message>
        <source>Changes every warp of INPUT (a project or a GTT file) that no card weaves into the nearest band that cards weave, and saves the project given by --save, without opening a window.</source>
        <translation>Change chaque fil de chaîne de INPUT (un projet ou un fichier GTT) qu&apos;aucune carte ne tisse en la bande la plus proche que des cartes tissent, et enregistre le projet indiqué par --save, sans ouvrir de fenêtre.</translation>
    </message>
    <message>
        <source>Makes a project of the picture IMAGE (one pixel per card and pick when --cards and --picks give its size), makes it weavable and saves it as given by --save, without opening a window.</source>
        <translation>Fait un projet de l&apos;image IMAGE (un pixel par carte et par duite quand --cards et --picks donnent sa taille), le rend tissable et l&apos;enregistre comme l&apos;indique --save, sans ouvrir de fenêtre.</translation>
    </message>
    <message>
        <source>IMAGE</source>
        <translation>IMAGE</translation>
    </message>
    <message>
        <source>The cards of --import-picture (1 to %1).</source>
        <translation>Les cartes de --import-picture (1 à %1).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>The picks of --import-picture; by default as many as keep the picture&apos;s proportions.</source>
        <translation>Les duites de --import-picture&#xa0;; par défaut, autant qu&apos;il en faut pour garder les proportions de l&apos;image.</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>The holes per card of --import-picture (%1 to %2, 4 by default).</source>
        <translation>Les trous par carte de --import-picture (%1 à %2, 4 par défaut).</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>The colours taken from the picture by --import-picture (%1 to %2, 6 by default).</source>
        <translation>Les couleurs prises dans l&apos;image par --import-picture (%1 à %2, 6 par défaut).</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>With --make-weavable: every card keeps its threading and mount, only its turns change.</source>
        <translation>Avec --make-weavable&#xa0;: chaque carte garde son enfilage et son montage, seuls ses tours changent.</translation>
    </message>
    <message>
        <source>With --make-weavable: the cards need not come home at the end of the pattern.</source>
        <translation>Avec --make-weavable&#xa0;: les cartes n&apos;ont pas à revenir à leur position de départ à la fin du motif.</translation>
    </message>
    <message>
        <source>With --make-weavable or --import-picture: no card stays idle.</source>
        <translation>Avec --make-weavable ou --import-picture&#xa0;: aucune carte ne reste au repos.</translation>
    </message>
    <message>
        <source>With --make-weavable or --import-picture: the most full card rotations of net twist over the band (by default the twist threshold of the options).</source>
        <translation>Avec --make-weavable ou --import-picture&#xa0;: le plus de tours complets de carte de torsion nette sur la bande (par défaut le seuil de torsion des options).</translation>
    </message>
    <message>
        <source>ROTATIONS</source>
        <translation>TOURS</translation>
    </message>
    <message>
        <source>With --make-weavable: a pick whose slant differs counts as woven.</source>
        <translation>Avec --make-weavable&#xa0;: une duite dont seule l&apos;inclinaison diffère compte comme tissée.</translation>
    </message>
    <message>
        <source>--make-weavable and --save go together.</source>
        <translation>--make-weavable et --save vont ensemble.</translation>
    </message>
    <message>
        <source>--import-picture and --save go together.</source>
        <translation>--import-picture et --save vont ensemble.</translation>
    </message>
    <message>
        <source>--%1 takes a whole number from %2 to %3.</source>
        <translation>--%1 prend un nombre entier de %2 à %3.</translation>
    </message>
    <message>
        <source>--%1 goes with --make-weavable or --import-picture.</source>
        <translation>--%1 va avec --make-weavable ou --import-picture.</translation>
    </message>
    <message>
        <source>--%1 goes with --make-weavable.</source>
        <translation>--%1 va avec --make-weavable.</translation>
    </message>
    <message>
        <source>--%1 goes with --import-picture.</source>
        <translation>--%1 va avec --import-picture.</translation>
    </message>
    <message>
        <source>--import-picture needs --cards.</source>
        <translation>--import-picture demande --cards.</translation>
    </message>
    <message>
        <source>Makes --print-pdf print the turning cards (a line per pick to tick, in large type) instead of the sheet.</source>
        <translation>Fait imprimer par --print-pdf les cartes de tissage (une ligne par duite à cocher, en grands caractères) au lieu de la feuille.</translation>
    </message>
    <message>
        <source>--turning-cards goes with --print-pdf.</source>
        <translation>--turning-cards va avec --print-pdf.</translation>
    </message>
    <message>
        <source>The project file written by --import-gtt, --make-weavable, --import-picture or --reduce-twist.</source>
        <translation>Le fichier de projet écrit par --import-gtt, --make-weavable, --import-picture ou --reduce-twist.</translation>
    </message>
    <message>
        <source>Flips the cards of INPUT (a project or a GTT file) and reverses their turns so that no warp twists beyond the bound while the band stays the same, saves the project given by --save and lists each card&apos;s net turns and largest build-up before and after.</source>
        <translation>Retourne les cartes de INPUT (un projet ou un fichier GTT) et inverse leurs tours pour qu&apos;aucune chaîne ne se torde au-delà de la limite sans que la bande change, enregistre le projet donné par --save et indique pour chaque carte ses tours nets et sa plus grande torsion avant et après.</translation>
    </message>
    <message>
        <source>The twist allowed by --reduce-twist, in full card rotations (by default the twist threshold of the options).</source>
        <translation>La torsion permise par --reduce-twist, en rotations complètes de carte (par défaut le seuil de torsion des options).</translation>
    </message>
    <message>
        <source>Only one of --import-gtt, --export-images, --print-pdf, --export-gtt, --dump, --make-weavable, --import-picture and --reduce-twist can be given at a time.</source>
        <translation>Une seule des options --import-gtt, --export-images, --print-pdf, --export-gtt, --dump, --make-weavable, --import-picture et --reduce-twist peut être donnée à la fois.</translation>
    </message>
    <message>
        <source>--reduce-twist and --save go together.</source>
        <translation>--reduce-twist et --save vont ensemble.</translation>
    </message>
    <message>
        <source>--twist-bound goes with --reduce-twist.</source>
        <translation>--twist-bound va avec --reduce-twist.</translation>
    </message>
    <message>
        <source>The twist bound must be a number of rotations from 0 to %1.</source>
        <translation>La limite de torsion doit être un nombre de rotations de 0 à %1.</translation>
    </message>
    <message>
        <source>With --export-images or --print-pdf: adds the back of the band (&lt;project&gt;-back image, or a last page), for cards with 4 or 6 holes.</source>
        <translation>Avec --export-images ou --print-pdf&#xa0;: ajoute l&apos;envers de la bande (image &lt;project&gt;-back, ou une dernière page), pour des cartes à 4 ou 6 trous.</translation>
    </message>
    <message>
        <source>Velmorante: paint a tablet-woven band and find how each card is threaded and turned.</source>
        <translation>Velmorante&#xa0;: peignez une bande tissée aux cartes et trouvez comment enfiler et tourner chaque carte.</translation>
    </message>
    <message>
        <source>--back goes with --export-images or --print-pdf.</source>
        <translation>--back va avec --export-images ou --print-pdf.</translation>
    </message>
</context>
<context>
    <name>CopyGroupWarpDialog</name>
    <message>
        <source>Copy a group of warps</source>
        <translation>Copier un groupe de fils de chaîne</translation>
    </message>
    <message>
        <source>Copy card threading</source>
        <translation>Copier l&apos;enfilage des cartes</translation>
    </message>
    <message>
        <source>Copy </source>
        <translation>Copier </translation>
    </message>
    <message>
        <source> to warps at </source>
        <translation> vers les fils de chaîne à partir du n° </translation>
    </message>
    <message>
        <source> to rotations at </source>
        <translation> vers les rotations à partir du n° </translation>
    </message>
    <message>
        <source>copy warps %1 -&gt; %2 to %3 -&gt; %4</source>
        <translation>copier les fils de chaîne %1 -&gt; %2 vers %3 -&gt; %4</translation>
    </message>
    <message>
        <source>copy rotations %1 -&gt; %2 to %3 -&gt; %4</source>
        <translation>copier les rotations %1 -&gt; %2 vers %3 -&gt; %4</translation>
    </message>
    <message>
        <source>copy warps %1 -&gt; %2 to %4 -&gt; %3, then flip the slants of the copies</source>
        <translation>copier les fils de chaîne %1 -&gt; %2 vers %4 -&gt; %3, puis inverser les inclinaisons des copies</translation>
    </message>
    <message>
        <source>copy rotations %1 -&gt; %2 to %4 -&gt; %3, then swap S and Z on the copies</source>
        <translation>copier les rotations %1 -&gt; %2 vers %4 -&gt; %3, puis échanger S et Z sur les copies</translation>
    </message>
</context>
<context>
    <name>CustomDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Êtes-vous sûr&#xa0;?</translation>
    </message>
</context>
<context>
    <name>DesignWidget</name>
    <message>
        <source>Zoom in</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Original size</source>
        <translation>Taille d’origine</translation>
    </message>
    <message>
        <source>Zoom to fit</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
</context>
<context>
    <name>GroupWarpDialog</name>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Mirror mode</source>
        <translation>Mode miroir</translation>
    </message>
    <message>
        <source> warps at </source>
        <translation> fils de chaîne à partir du n° </translation>
    </message>
    <message>
        <source> rotations at </source>
        <translation> rotations à partir du n° </translation>
    </message>
</context>
<context>
    <name>GttExchanger</name>
    <message>
        <source>Cannot open file. Check if it exists or if you have sufficient permissions.</source>
        <translation>Impossible d&apos;ouvrir le fichier. Vérifiez qu&apos;il existe et que vous avez les droits suffisants.</translation>
    </message>
    <message>
        <source>The file cannot be analyzed because its structure is not correct. It may be corrupted.</source>
        <translation>Le fichier ne peut pas être analysé car sa structure est incorrecte. Il est peut-être endommagé.</translation>
    </message>
    <message>
        <source>An element in the file has an incorrect value. Try to load then save it in the last version of GTT.</source>
        <translation>Un élément du fichier a une valeur incorrecte. Essayez de l&apos;ouvrir puis de l&apos;enregistrer avec la dernière version de GTT.</translation>
    </message>
    <message>
        <source>The pattern uses less than 3 or more than 6 holes per cards. Velmorante cannot deal with such a case.</source>
        <translation>Le motif utilise moins de 3 ou plus de 6 trous par carte. Velmorante ne sait pas traiter ce cas.</translation>
    </message>
    <message>
        <source>Some cards have different numbers of holes. Velmorante cannot deal with such a case.</source>
        <translation>Certaines cartes n&apos;ont pas le même nombre de trous. Velmorante ne sait pas traiter ce cas.</translation>
    </message>
    <message>
        <source>The pattern has too many cards and picks for a project. Velmorante cannot deal with such a case.</source>
        <translation>Le motif a trop de cartes et de duites pour un projet. Velmorante ne sait pas traiter ce cas.</translation>
    </message>
    <message>
        <source>Undefined error</source>
        <translation>Erreur indéterminée</translation>
    </message>
    <message>
        <source>The file holds a %1 pattern. Velmorante reads threaded-in, double-face and 3/1 broken twill patterns.</source>
        <translation>Le fichier contient un motif %1. Velmorante lit les motifs à enfilage, double face et sergé brisé 3/1.</translation>
    </message>
    <message>
        <source>brocade</source>
        <translation>broché</translation>
    </message>
    <message>
        <source>twist-patterned</source>
        <translation>à torsions</translation>
    </message>
    <message>
        <source>lettered band</source>
        <translation>de bande à lettres</translation>
    </message>
    <message>
        <source>untyped</source>
        <translation>sans type</translation>
    </message>
</context>
<context>
    <name>GttReader</name>
    <message>
        <source>An element in the file has more than %L1 attributes; at most %L1 are read.</source>
        <translation>Un élément du fichier a plus de %L1 attributs&#xa0;; %L1 au plus sont lus.</translation>
    </message>
    <message>
        <source>The file declares more than %L1 namespaces; at most %L1 are read.</source>
        <translation>Le fichier déclare plus de %L1 espaces de noms&#xa0;; %L1 au plus sont lus.</translation>
    </message>
    <message>
        <source>The file holds a text or value of more than %L1 characters; at most %L1 are read.</source>
        <translation>Le fichier contient un texte ou une valeur de plus de %L1 caractères&#xa0;; %L1 au plus sont lus.</translation>
    </message>
    <message>
        <source>The file has %L1 cards; at most %L2 are read.</source>
        <translation>Le fichier a %L1 cartes&#xa0;; %L2 au plus sont lues.</translation>
    </message>
    <message>
        <source>The file has %L1 picks; at most %L2 are read.</source>
        <translation>Le fichier a %L1 duites&#xa0;; %L2 au plus sont lues.</translation>
    </message>
    <message>
        <source>The file has %L1 cards of %L2 picks; at most %L3 moves in all are read.</source>
        <translation>Le fichier a %L1 cartes de %L2 duites&#xa0;; %L3 mouvements au plus sont lus en tout.</translation>
    </message>
</context>
<context>
    <name>GttWriter</name>
    <message>
        <source>The project has no card to write.</source>
        <translation>Le projet n&apos;a aucune carte à écrire.</translation>
    </message>
    <message>
        <source>These warps have no rotations, so the pattern cannot be written as a GTT file: %1.</source>
        <translation>Ces fils de chaîne n&apos;ont pas de rotations, le motif ne peut donc pas être écrit dans un fichier GTT&#xa0;: %1.</translation>
    </message>
    <message>
        <source>These warps have a hole without a thread, which a GTT file cannot hold: %1.</source>
        <translation>Ces fils de chaîne ont un trou sans fil, ce qu&apos;un fichier GTT ne peut pas contenir&#xa0;: %1.</translation>
    </message>
</context>
<context>
    <name>HomePickMarks</name>
    <message>
        <source>Every card is back at its starting position after the marked picks</source>
        <translation>Toutes les cartes sont revenues à leur position de départ après les duites marquées</translation>
    </message>
</context>
<context>
    <name>ImportPictureDialog</name>
    <message>
        <source>Import picture</source>
        <translation>Importer une image</translation>
    </message>
    <message>
        <source>&amp;Keep the picture&apos;s proportions</source>
        <translation>&amp;Garder les proportions de l&apos;image</translation>
    </message>
    <message>
        <source>Use the project&apos;s &amp;palette</source>
        <translation>Utiliser la &amp;palette du projet</translation>
    </message>
    <message>
        <source>&amp;Dither</source>
        <translation>&amp;Tramer</translation>
    </message>
    <message>
        <source>&amp;Cards:</source>
        <translation>&amp;Cartes&#xa0;:</translation>
    </message>
    <message>
        <source>P&amp;icks:</source>
        <translation>&amp;Duites&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Holes per card:</source>
        <translation>T&amp;rous par carte&#xa0;:</translation>
    </message>
    <message>
        <source>C&amp;olours:</source>
        <translation>C&amp;ouleurs&#xa0;:</translation>
    </message>
</context>
<context>
    <name>InputFile</name>
    <message>
        <source>The file %1 is not a regular file: it was not read.</source>
        <translation>Le fichier %1 n&apos;est pas un fichier ordinaire&#xa0;: il n&apos;a pas été lu.</translation>
    </message>
    <message>
        <source>The file %1 is larger than %2 MB: it was not read.</source>
        <translation>Le fichier %1 dépasse %2&#xa0;Mo&#xa0;: il n&apos;a pas été lu.</translation>
    </message>
</context>
<context>
    <name>InsertWarpDialog</name>
    <message>
        <source>Inserting new warps</source>
        <translation>Insertion de nouveaux fils de chaîne</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>before</source>
        <translation>avant</translation>
    </message>
    <message>
        <source>after</source>
        <translation>après</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <source>selected warps</source>
        <translation>les fils de chaîne sélectionnés</translation>
    </message>
</context>
<context>
    <name>LetteringWarpDialog</name>
    <message>
        <source>Show hole letters on picks or not</source>
        <translation>Afficher ou non les lettres des trous sur les duites</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>warp #</source>
        <translation>fil n°</translation>
    </message>
    <message>
        <source>lettering?</source>
        <translation>lettrage&#xa0;?</translation>
    </message>
</context>
<context>
    <name>LoomCommands</name>
    <message>
        <source>Make &amp;pack from selection</source>
        <translation>Faire un p&amp;aquet de la sélection</translation>
    </message>
    <message>
        <source>Make a pack of the selected cards, turned together</source>
        <translation>Faire un paquet des cartes sélectionnées, tournées ensemble</translation>
    </message>
    <message>
        <source>Re&amp;name pack</source>
        <translation>Re&amp;nommer le paquet</translation>
    </message>
    <message>
        <source>Rename the pack of the selected cards</source>
        <translation>Renommer le paquet des cartes sélectionnées</translation>
    </message>
    <message>
        <source>&amp;Dissolve pack</source>
        <translation>Dé&amp;faire le paquet</translation>
    </message>
    <message>
        <source>Dissolve the packs of the selected cards</source>
        <translation>Défaire les paquets des cartes sélectionnées</translation>
    </message>
    <message>
        <source>&amp;Weave</source>
        <translation>Ti&amp;sser</translation>
    </message>
    <message>
        <source>Weave pick by pick from a full-screen view</source>
        <translation>Tisser duite par duite depuis une vue plein écran</translation>
    </message>
    <message>
        <source>Print tur&amp;ning cards</source>
        <translation>Imprimer les cartes de tiss&amp;age</translation>
    </message>
    <message>
        <source>Print a line per pick to tick off at the loom</source>
        <translation>Imprimer une ligne par duite à cocher au métier</translation>
    </message>
    <message>
        <source>Make pack</source>
        <translation>Faire un paquet</translation>
    </message>
    <message>
        <source>Rename pack</source>
        <translation>Renommer le paquet</translation>
    </message>
    <message>
        <source>Dissolve pack</source>
        <translation>Défaire le paquet</translation>
    </message>
    <message>
        <source>Select cards of one pack to rename it.</source>
        <translation>Sélectionnez des cartes d’un seul paquet pour le renommer.</translation>
    </message>
    <message>
        <source>New name of the pack:</source>
        <translation>Nouveau nom du paquet&#xa0;:</translation>
    </message>
    <message>
        <source>Another pack is called &quot;%1&quot; already.</source>
        <translation>Un autre paquet s’appelle déjà «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>There is no project to print.</source>
        <translation>Il n’y a aucun projet à imprimer.</translation>
    </message>
    <message>
        <source>Not enough memory to print the turning cards.</source>
        <translation>Pas assez de mémoire pour imprimer les cartes de tissage.</translation>
    </message>
    <message>
        <source>Print turning cards</source>
        <translation>Imprimer les cartes de tissage</translation>
    </message>
    <message>
        <source>Error on printing</source>
        <translation>Erreur d’impression</translation>
    </message>
</context>
<context>
    <name>LoomWatcher</name>
    <message>
        <source>The pattern repeats cleanly: every card is home at its end</source>
        <translation>Le motif se répète proprement&#xa0;: chaque carte revient à sa position de départ à la fin</translation>
    </message>
    <message>
        <source>The pattern does not repeat cleanly: some cards are not home at its end</source>
        <translation>Le motif ne se répète pas proprement&#xa0;: des cartes ne reviennent pas à leur position de départ à la fin</translation>
    </message>
    <message>
        <source>twist-neutral</source>
        <translation>sans torsion cumulée</translation>
    </message>
    <message>
        <source>not twist-neutral: some warps twist up</source>
        <translation>torsion cumulée&#xa0;: certains fils de chaîne se tordent</translation>
    </message>
    <message>
        <source>%1; %2.</source>
        <translation>%1&#xa0;; %2.</translation>
    </message>
    <message>
        <source>Repeats cleanly</source>
        <translation>Se répète proprement</translation>
    </message>
    <message>
        <source>Does not repeat cleanly</source>
        <translation>Ne se répète pas proprement</translation>
    </message>
    <message>
        <source>twists up</source>
        <translation>torsion cumulée</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Créer</translation>
    </message>
    <message>
        <source>Create a new project</source>
        <translation>Créer un nouveau projet</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Open an existing project</source>
        <translation>Ouvrir un projet existant</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save the current project</source>
        <translation>Enregistrer le projet en cours</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Enregistrer &amp;sous</translation>
    </message>
    <message>
        <source>Save the current project under a new name</source>
        <translation>Enregistrer le projet en cours sous un nouveau nom</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close the current project</source>
        <translation>Fermer le projet en cours</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>Print rotations, threading and band of the current project</source>
        <translation>Imprimer les rotations, l&apos;enfilage et le galon du projet en cours</translation>
    </message>
    <message>
        <source>&amp;Export as images</source>
        <translation>E&amp;xporter en images</translation>
    </message>
    <message>
        <source>Save rotations, threading, band and turning list of the current project as images</source>
        <translation>Enregistrer les rotations, l&apos;enfilage, le galon et la liste des tours du projet en cours dans des images</translation>
    </message>
    <message>
        <source>Project para&amp;meters</source>
        <translation>&amp;Paramètres du projet</translation>
    </message>
    <message>
        <source>Set values for some parameters of the project</source>
        <translation>Régler certains paramètres du projet</translation>
    </message>
    <message>
        <source>&amp;Import Gtt file</source>
        <translation>Importer un fichier &amp;Gtt</translation>
    </message>
    <message>
        <source>Import a Gtt file</source>
        <translation>Importer un fichier Gtt</translation>
    </message>
    <message>
        <source>Op&amp;tions</source>
        <translation>Op&amp;tions</translation>
    </message>
    <message>
        <source>Set values for some options</source>
        <translation>Régler certaines options</translation>
    </message>
    <message>
        <source>&amp;Colorize</source>
        <translation>&amp;Colorier</translation>
    </message>
    <message>
        <source>paint all picks of selected warps with the current color</source>
        <translation>peindre toutes les duites des chaînes sélectionnées avec la couleur courante</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insérer</translation>
    </message>
    <message>
        <source>Insert warps before or after selected warps</source>
        <translation>Insérer des chaînes avant ou après les chaînes sélectionnées</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Remove selected warps</source>
        <translation>Supprimer les chaînes sélectionnées</translation>
    </message>
    <message>
        <source>&amp;Swap</source>
        <translation>Éc&amp;hanger</translation>
    </message>
    <message>
        <source>Swap warps/rotations</source>
        <translation>Échanger des chaînes/rotations</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>Co&amp;pier</translation>
    </message>
    <message>
        <source>Copy warps/rotations to others</source>
        <translation>Copier des chaînes/rotations vers d&apos;autres</translation>
    </message>
    <message>
        <source>&amp;Guess with idles</source>
        <translation>&amp;Deviner avec repos</translation>
    </message>
    <message>
        <source>Guess where are idles when auto-guess is desactivated</source>
        <translation>Deviner où sont les repos quand la divination automatique est désactivée</translation>
    </message>
    <message>
        <source>Pick &amp;lettering</source>
        <translation>&amp;Lettres sur les duites</translation>
    </message>
    <message>
        <source>Set if hole letters are shown on picks or not</source>
        <translation>Choisir si les lettres des trous sont montrées sur les duites</translation>
    </message>
    <message>
        <source>Set coloring &amp;style</source>
        <translation>&amp;Style de coloriage</translation>
    </message>
    <message>
        <source>Set the coloring style of warps</source>
        <translation>Choisir le style de coloriage des chaînes</translation>
    </message>
    <message>
        <source>Roll &amp;up/down</source>
        <translation>&amp;Décaler haut/bas</translation>
    </message>
    <message>
        <source>Roll up/down X times selected warps/rotations</source>
        <translation>Décaler X fois vers le haut ou le bas les chaînes/rotations sélectionnées</translation>
    </message>
    <message>
        <source>Roll up</source>
        <translation>Décaler vers le haut</translation>
    </message>
    <message>
        <source>Roll up one time selected warps/rotations</source>
        <translation>Décaler une fois vers le haut les chaînes/rotations sélectionnées</translation>
    </message>
    <message>
        <source>Roll down</source>
        <translation>Décaler vers le bas</translation>
    </message>
    <message>
        <source>Roll down one time selected warps/rotations</source>
        <translation>Décaler une fois vers le bas les chaînes/rotations sélectionnées</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Projet</translation>
    </message>
    <message>
        <source>Warps</source>
        <translation>Chaînes</translation>
    </message>
    <message>
        <source>&amp;Advanced modes</source>
        <translation>&amp;Modes avancés</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>A project is already open: close it first.</source>
        <translation>Un projet est déjà ouvert&#xa0;: fermez-le d&apos;abord.</translation>
    </message>
    <message>
        <source>There is no project to save.</source>
        <translation>Il n&apos;y a aucun projet à enregistrer.</translation>
    </message>
    <message>
        <source>Error on opening project file</source>
        <translation>Erreur à l&apos;ouverture du fichier de projet</translation>
    </message>
    <message>
        <source>Error on opening gtt file</source>
        <translation>Erreur à l&apos;ouverture du fichier GTT</translation>
    </message>
    <message>
        <source>Warning on opening gtt file</source>
        <translation>Avertissement à l&apos;ouverture du fichier GTT</translation>
    </message>
    <message>
        <source>Select a File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Velmorante Project (*.vtd)</source>
        <translation>Projet Velmorante (*.vtd)</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>Velmorante projects (*.vtd)</source>
        <translation>Projets Velmorante (*.vtd)</translation>
    </message>
    <message>
        <source>Error on saving project file</source>
        <translation>Erreur à l&apos;enregistrement du fichier de projet</translation>
    </message>
    <message>
        <source>Print rotations, threading and band</source>
        <translation>Imprimer les rotations, l&apos;enfilage et la bande</translation>
    </message>
    <message>
        <source>Error on printing</source>
        <translation>Erreur à l&apos;impression</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Error on exporting images</source>
        <translation>Erreur à l&apos;exportation des images</translation>
    </message>
    <message>
        <source>GTT file (*.gtt *.GTT)</source>
        <translation>Fichier GTT (*.gtt *.GTT)</translation>
    </message>
    <message>
        <source>Set pattern &amp;rotations</source>
        <translation>&amp;Régler les rotations du motif</translation>
    </message>
    <message>
        <source>Set the rotation F/B for each pick of the pattern, for selected warps</source>
        <translation>Régler la rotation F/B de chaque duite du motif, pour les fils de chaîne sélectionnés</translation>
    </message>
    <message>
        <source>&amp;Back of band</source>
        <translation>&amp;Envers de la bande</translation>
    </message>
    <message>
        <source>Back of band</source>
        <translation>Envers de la bande</translation>
    </message>
    <message>
        <source>Show the back of the band, as seen after turning it over</source>
        <translation>Afficher l&apos;envers de la bande, tel qu&apos;on le voit après l&apos;avoir retournée</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;ffichage</translation>
    </message>
    <message>
        <source>Back of band: only for cards with 4 or 6 holes. With 3 or 5 holes no hole lies opposite another, so the back shows no single thread per pick.</source>
        <translation>Envers de la bande&#xa0;: seulement pour des cartes à 4 ou 6 trous. Avec 3 ou 5 trous, aucun trou n&apos;est opposé à un autre&#xa0;: l&apos;envers ne montre pas un seul fil par duite.</translation>
    </message>
    <message>
        <source>&amp;Warps</source>
        <translation>&amp;Chaînes</translation>
    </message>
    <message>
        <source>P&amp;attern</source>
        <translation>&amp;Motif</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Quit the program</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>Export &amp;Gtt file</source>
        <translation>Exporter un fic&amp;hier Gtt</translation>
    </message>
    <message>
        <source>Write the current project as a Gtt file</source>
        <translation>Écrire le projet courant dans un fichier Gtt</translation>
    </message>
    <message>
        <source>Image format:</source>
        <translation>Format d&apos;image&#xa0;:</translation>
    </message>
    <message>
        <source>Error on exporting gtt file</source>
        <translation>Erreur lors de l&apos;export du fichier gtt</translation>
    </message>
    <message>
        <source>Export Gtt file</source>
        <translation>Exporter un fichier Gtt</translation>
    </message>
    <message>
        <source>Export as images</source>
        <translation>Exporter en images</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Annuler la dernière modification</translation>
    </message>
    <message>
        <source>Redo the last undone change</source>
        <translation>Rétablir la dernière modification annulée</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Insert 1 warp</source>
        <translation>Insérer 1 fil de chaîne</translation>
    </message>
    <message>
        <source>Insert %1 warps</source>
        <translation>Insérer %1 fils de chaîne</translation>
    </message>
    <message>
        <source>Remove 1 warp</source>
        <translation>Supprimer 1 fil de chaîne</translation>
    </message>
    <message>
        <source>Remove %1 warps</source>
        <translation>Supprimer %1 fils de chaîne</translation>
    </message>
    <message>
        <source>Copy warps</source>
        <translation>Copier des fils de chaîne</translation>
    </message>
    <message>
        <source>Swap warps</source>
        <translation>Échanger des fils de chaîne</translation>
    </message>
    <message>
        <source>Colorize warps %1</source>
        <translation>Colorier les fils de chaîne %1</translation>
    </message>
    <message>
        <source>Roll warps %1</source>
        <translation>Rouler les fils de chaîne %1</translation>
    </message>
    <message>
        <source>Roll down warps %1</source>
        <translation>Rouler vers le bas les fils de chaîne %1</translation>
    </message>
    <message>
        <source>Roll up warps %1</source>
        <translation>Rouler vers le haut les fils de chaîne %1</translation>
    </message>
    <message>
        <source>Project parameters</source>
        <translation>Paramètres du projet</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Pick lettering</source>
        <translation>Lettres sur les duites</translation>
    </message>
    <message>
        <source>Set coloring style</source>
        <translation>Mode de coloration</translation>
    </message>
    <message>
        <source>Guess with idles</source>
        <translation>Deviner avec repos</translation>
    </message>
    <message>
        <source>Import pict&amp;ure</source>
        <translation>Importer une i&amp;mage</translation>
    </message>
    <message>
        <source>Make a weavable band of a picture</source>
        <translation>Faire une bande tissable d&apos;une image</translation>
    </message>
    <message>
        <source>Make &amp;weavable</source>
        <translation>Rendre ti&amp;ssable</translation>
    </message>
    <message>
        <source>Change the selected warps into the nearest band that cards weave</source>
        <translation>Changer les fils de chaîne sélectionnés en la bande la plus proche que des cartes tissent</translation>
    </message>
    <message>
        <source>&amp;Accept weavable band</source>
        <translation>&amp;Accepter la bande tissable</translation>
    </message>
    <message>
        <source>Forget the band as it was wished before Make weavable</source>
        <translation>Oublier la bande souhaitée avant Rendre tissable</translation>
    </message>
    <message>
        <source>Error on importing picture</source>
        <translation>Erreur à l&apos;importation de l&apos;image</translation>
    </message>
    <message>
        <source>Select a picture</source>
        <translation>Choisir une image</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Images (%1)</translation>
    </message>
    <message>
        <source>The colours of the picture could not be reduced.</source>
        <translation>Les couleurs de l&apos;image n&apos;ont pas pu être réduites.</translation>
    </message>
    <message>
        <source>Make weavable</source>
        <translation>Rendre tissable</translation>
    </message>
    <message>
        <source>Accept weavable band</source>
        <translation>Accepter la bande tissable</translation>
    </message>
    <message>
        <source>&amp;Differences from target</source>
        <translation>&amp;Différences avec la cible</translation>
    </message>
    <message>
        <source>Outline the picks that differ from the band wished before Make weavable</source>
        <translation>Entourer les duites qui diffèrent de la bande souhaitée avant Rendre tissable</translation>
    </message>
    <message>
        <source>Re&amp;duce twist</source>
        <translation>Réduire la t&amp;orsion</translation>
    </message>
    <message>
        <source>Flip the selected cards (all when none is selected) so that their warps twist less, keeping the band as it is</source>
        <translation>Retourner les cartes sélectionnées (toutes quand aucune ne l&apos;est) pour que leurs chaînes se tordent moins, sans changer la bande</translation>
    </message>
    <message>
        <source>&amp;Flip slants</source>
        <translation>In&amp;verser les inclinaisons</translation>
    </message>
    <message>
        <source>Flip the slant of every pick of the selected warps</source>
        <translation>Inverser l&apos;inclinaison de toutes les duites des fils de chaîne sélectionnés</translation>
    </message>
    <message>
        <source>Set pattern &amp;slants</source>
        <translation>&amp;Inclinaisons du motif</translation>
    </message>
    <message>
        <source>Set the slant of each pick of the pattern, for the selected warps</source>
        <translation>Régler l&apos;inclinaison de chaque duite du motif, pour les fils de chaîne sélectionnés</translation>
    </message>
    <message>
        <source>R&amp;otations click mode</source>
        <translation>&amp;Mode clic sur les rotations</translation>
    </message>
    <message>
        <source>When checked, clicks set the rotations and the threading and the band follows; otherwise clicks paint the band</source>
        <translation>Coché, les clics règlent les rotations et l&apos;enfilage, et la bande suit&#xa0;; sinon les clics peignent la bande</translation>
    </message>
    <message>
        <source>Rotations click mode (F9): click the rotations and the threading instead of the band</source>
        <translation>Mode clic sur les rotations (F9)&#xa0;: cliquer les rotations et l&apos;enfilage au lieu de la bande</translation>
    </message>
    <message>
        <source>&amp;Copy picks</source>
        <translation>&amp;Copier les duites</translation>
    </message>
    <message>
        <source>Copy the picks of one pattern of the selected warps</source>
        <translation>Copier les duites d&apos;un motif des fils de chaîne sélectionnés</translation>
    </message>
    <message>
        <source>&amp;Paste picks</source>
        <translation>C&amp;oller les duites</translation>
    </message>
    <message>
        <source>Paint the copied picks on the selected warps, from the first one rightwards</source>
        <translation>Peindre les duites copiées sur les fils de chaîne sélectionnés, à partir du premier vers la droite</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>Select every warp that is not locked</source>
        <translation>Sélectionner tous les fils de chaîne non verrouillés</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n warp(s) of %1 picks</source>
        <translation>
            <numerusform>%n fil de chaîne de %1 duites copié</numerusform>
            <numerusform>%n fils de chaîne de %1 duites copiés</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot paste picks</source>
        <translation>Impossible de coller les duites</translation>
    </message>
    <message>
        <source>The copied picks are %1 picks long and this pattern is %2 picks long: paste them into a pattern of the same length.</source>
        <translation>Les duites copiées font %1 duites et ce motif en fait %2&#xa0;: collez-les dans un motif de même longueur.</translation>
    </message>
    <message>
        <source>Paste picks on warps %1</source>
        <translation>Coller les duites sur les fils de chaîne %1</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Agrandir</translation>
    </message>
    <message>
        <source>Draw the band and the rotations larger</source>
        <translation>Dessiner la bande et les rotations plus grandes</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Réduire</translation>
    </message>
    <message>
        <source>Draw the band and the rotations smaller</source>
        <translation>Dessiner la bande et les rotations plus petites</translation>
    </message>
    <message>
        <source>Zoom to &amp;fit</source>
        <translation>A&amp;juster à la fenêtre</translation>
    </message>
    <message>
        <source>Draw the band and the rotations as large as their panels allow without scrolling</source>
        <translation>Dessiner la bande et les rotations aussi grandes que leurs panneaux le permettent sans défiler</translation>
    </message>
    <message>
        <source>O&amp;riginal size</source>
        <translation>&amp;Taille d’origine</translation>
    </message>
    <message>
        <source>Draw the band and the rotations at their first sizes</source>
        <translation>Dessiner la bande et les rotations à leurs tailles de départ</translation>
    </message>
    <message>
        <source>Band &amp;panel</source>
        <translation>Panneau &amp;bande</translation>
    </message>
    <message>
        <source>Show or hide the band and the palette</source>
        <translation>Afficher ou masquer la bande et la palette</translation>
    </message>
    <message>
        <source>Ro&amp;tations panel</source>
        <translation>Panneau r&amp;otations</translation>
    </message>
    <message>
        <source>Show or hide the rotations chart</source>
        <translation>Afficher ou masquer le diagramme des rotations</translation>
    </message>
    <message>
        <source>T&amp;hreading panel</source>
        <translation>Panneau e&amp;nfilage</translation>
    </message>
    <message>
        <source>Show or hide the threading chart</source>
        <translation>Afficher ou masquer le diagramme d&apos;enfilage</translation>
    </message>
    <message>
        <source>How to &amp;read the charts</source>
        <translation>Comment &amp;lire les diagrammes</translation>
    </message>
    <message>
        <source>What the band, the rotations and the threading charts show</source>
        <translation>Ce que montrent les diagrammes de la bande, des rotations et de l&apos;enfilage</translation>
    </message>
    <message>
        <source>&amp;About Velmorante</source>
        <translation>À &amp;propos de Velmorante</translation>
    </message>
    <message>
        <source>The program&apos;s version and purpose</source>
        <translation>La version et le but du programme</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>About Velmorante</source>
        <translation>À propos de Velmorante</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Velmorante %1&lt;/h3&gt;&lt;p&gt;A design tool for tablet weaving: paint the band, and Velmorante finds how each card is threaded and turned.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Velmorante %1&lt;/h3&gt;&lt;p&gt;Un outil de conception pour le tissage aux cartes&#xa0;: peignez la bande, et Velmorante trouve comment enfiler et tourner chaque carte.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Click mode</source>
        <translation>Mode de clic</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Modifications non enregistrées</translation>
    </message>
    <message>
        <source>The project “%1” has changes that are not saved. Save them before closing?</source>
        <translation>Le projet «&#xa0;%1&#xa0;» a des modifications non enregistrées. Les enregistrer avant de fermer&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;Flip mounts S/Z</source>
        <translation>In&amp;verser les montages S/Z</translation>
    </message>
    <message>
        <source>Turn the selected cards over: S becomes Z and Z becomes S</source>
        <translation>Retourner les cartes sélectionnées&#xa0;: S devient Z et Z devient S</translation>
    </message>
    <message>
        <source>Flip mounts of cards %1</source>
        <translation>Inverser les montages des cartes %1</translation>
    </message>
    <message>
        <source>Flip slants of warps %1</source>
        <translation>Inverser les inclinaisons des fils de chaîne %1</translation>
    </message>
</context>
<context>
    <name>MakeWeavable</name>
    <message>
        <source>Make weavable</source>
        <translation>Rendre tissable</translation>
    </message>
    <message>
        <source>The pattern has %L1 picks; Make weavable searches patterns of at most %L2 picks.</source>
        <translation>Le motif a %L1 duites&#xa0;; Rendre tissable cherche des motifs de %L2 duites au plus.</translation>
    </message>
</context>
<context>
    <name>MakeWeavableDialog</name>
    <message>
        <source>Make weavable</source>
        <translation>Rendre tissable</translation>
    </message>
    <message>
        <source>Warps chosen: %1. Those that no card weaves will become the nearest band that cards weave.</source>
        <translation>Fils de chaîne choisis&#xa0;: %1. Ceux qu&apos;aucune carte ne tisse deviendront la bande la plus proche que des cartes tissent.</translation>
    </message>
    <message>
        <source>&amp;Keep each card&apos;s threading (change its turns only)</source>
        <translation>&amp;Garder l&apos;enfilage de chaque carte (ne changer que ses tours)</translation>
    </message>
    <message>
        <source>Cards come &amp;home at the end of the pattern</source>
        <translation>Les cartes &amp;reviennent au départ à la fin du motif</translation>
    </message>
    <message>
        <source>Allow &amp;idles</source>
        <translation>Permettre les &amp;repos</translation>
    </message>
    <message>
        <source>&amp;Colours only (slants may differ)</source>
        <translation>&amp;Couleurs seulement (les inclinaisons peuvent différer)</translation>
    </message>
    <message>
        <source>Net &amp;twist over the band at most</source>
        <translation>&amp;Torsion nette sur la bande au plus</translation>
    </message>
    <message>
        <source> rotations</source>
        <translation> tours</translation>
    </message>
</context>
<context>
    <name>MovesControl</name>
    <message>
        <source>Put idle</source>
        <translation>Mettre au repos</translation>
    </message>
    <message>
        <source>Turn card</source>
        <translation>Tourner la carte</translation>
    </message>
    <message>
        <source>Flip card</source>
        <translation>Retourner la carte</translation>
    </message>
</context>
<context>
    <name>MovesLockersView</name>
    <message>
        <source>Locks: a locked card keeps its rotations and threading. Click a box to lock or unlock its card.</source>
        <translation>Verrous&#xa0;: une carte verrouillée garde ses rotations et son enfilage. Cliquez une case pour verrouiller ou déverrouiller sa carte.</translation>
    </message>
</context>
<context>
    <name>MovesModel</name>
    <message>
        <source>Side A-B is numbered 1, side B-C is numbered 2, and so on.</source>
        <translation>Le côté A-B porte le numéro 1, le côté B-C le numéro 2, et ainsi de suite.</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>En avant</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>En arrière</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Au repos</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Indéfinie</translation>
    </message>
</context>
<context>
    <name>MovesPackView</name>
    <message>
        <source>The pack of each card (Warps → Make pack from selection)</source>
        <translation>Le paquet de chaque carte (Chaînes → Faire un paquet de la sélection)</translation>
    </message>
    <message>
        <source>pack</source>
        <translation>paquet</translation>
    </message>
</context>
<context>
    <name>MovesSZView</name>
    <message>
        <source>Warp %1: these rotations and this threading do not weave the band shown; the first pick that differs is pick %2.</source>
        <translation>Fil de chaîne %1&#xa0;: ces rotations et cet enfilage ne tissent pas la bande affichée&#xa0;; la première duite qui diffère est la duite %2.</translation>
    </message>
    <message>
        <source>Card %1 is threaded %2; click to thread it %3.</source>
        <translation>La carte %1 est enfilée en %2&#xa0;; cliquez pour l’enfiler en %3.</translation>
    </message>
    <message>
        <source>Mount S or Z of each card, and whether it comes back to its start</source>
        <translation>Montage S ou Z de chaque carte, et si elle revient à son départ</translation>
    </message>
    <message>
        <source>Each card&apos;s mount, S or Z (click a letter to thread that card the other way), and below it whether its rotations bring the card back to its start after one pattern (click the mark to change it).</source>
        <translation>Le montage de chaque carte, S ou Z (cliquez une lettre pour enfiler cette carte dans l&apos;autre sens), et dessous si ses rotations ramènent la carte à son départ après un motif (cliquez la marque pour le changer).</translation>
    </message>
</context>
<context>
    <name>MovesTwistView</name>
    <message>
        <source>pat.</source>
        <translation>mot.</translation>
    </message>
    <message>
        <source>band</source>
        <translation>bande</translation>
    </message>
    <message>
        <source>Net turns of each card (forward turns minus backward turns): over one pattern, then over the whole band; last, the largest twist built up at any pick of the band. Cards whose warp twists up more than %1 full card rotations over the band are highlighted.</source>
        <translation>Tours nets de chaque carte (tours avant moins tours arrière)&#xa0;: sur un motif, puis sur toute la bande&#xa0;; enfin, la plus grande torsion atteinte à une duite de la bande. Les cartes dont la chaîne se tord de plus de %1 rotations complètes sur la bande sont surlignées.</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
</context>
<context>
    <name>MovesWidget</name>
    <message>
        <source>Rotations</source>
        <translation>Rotations</translation>
    </message>
    <message>
        <source>guess with idles</source>
        <translation>deviner avec des repos</translation>
    </message>
    <message>
        <source>allow to have different card positions for start/end of sequences</source>
        <translation>autoriser des positions de cartes différentes en début et fin de séquence</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
</context>
<context>
    <name>NewProjectDialog</name>
    <message>
        <source>Create a new project</source>
        <translation>Créer un nouveau projet</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Cannot create project</source>
        <translation>Impossible de créer le projet</translation>
    </message>
    <message>
        <source>Project name is missing.</source>
        <translation>Le nom du projet est manquant.</translation>
    </message>
    <message>
        <source>Pattern length is smaller than number of holes.</source>
        <translation>La longueur du motif est inférieure au nombre de trous.</translation>
    </message>
    <message>
        <source>Confirming number of patterns</source>
        <translation>Confirmation du nombre de motifs</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>number of cards:</source>
        <translation>nombre de cartes&#xa0;:</translation>
    </message>
    <message>
        <source>number of holes:</source>
        <translation>nombre de trous&#xa0;:</translation>
    </message>
    <message>
        <source>pattern length:</source>
        <translation>longueur du motif&#xa0;:</translation>
    </message>
    <message>
        <source>number of patterns:</source>
        <translation>nombre de motifs&#xa0;:</translation>
    </message>
    <message>
        <source>Taking account of pattern length, the number of patterns is too high to comfortably create the band. Do you confirm its value?</source>
        <translation>Compte tenu de la longueur du motif, le nombre de motifs est trop élevé pour créer la bande confortablement. Confirmez-vous cette valeur&#xa0;?</translation>
    </message>
</context>
<context>
    <name>OutputFiles</name>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>Le fichier %1 n&apos;a pas pu être écrit&#xa0;: %2</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>le fichier est en lecture seule</translation>
    </message>
    <message>
        <source>it is a symbolic link to %1, which does not exist</source>
        <translation>c&apos;est un lien symbolique vers %1, qui n&apos;existe pas</translation>
    </message>
    <message>
        <source>it is a symbolic link to %1, in a folder that is not yours</source>
        <translation>c&apos;est un lien symbolique vers %1, dans un dossier qui n&apos;est pas le vôtre</translation>
    </message>
</context>
<context>
    <name>PanelWiring</name>
    <message>
        <source>Change palette colour</source>
        <translation>Changer une couleur de la palette</translation>
    </message>
    <message>
        <source>Name colour</source>
        <translation>Nommer une couleur</translation>
    </message>
    <message>
        <source>Guess idles</source>
        <translation>Deviner les repos</translation>
    </message>
    <message>
        <source>Allow non-cyclic rotations</source>
        <translation>Autoriser les rotations non cycliques</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Rafraîchir</translation>
    </message>
    <message>
        <source>Change the cyclic mark of card %1</source>
        <translation>Changer la marque cyclique de la carte %1</translation>
    </message>
    <message>
        <source>Change the hole lettering</source>
        <translation>Changer les lettres des trous</translation>
    </message>
    <message>
        <source>Change the hole numbering</source>
        <translation>Changer l&apos;ordre des trous</translation>
    </message>
</context>
<context>
    <name>ParamsProjectDialog</name>
    <message>
        <source>Set project parameters</source>
        <translation>Paramètres du projet</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Cannot set project parameters</source>
        <translation>Impossible de modifier les paramètres du projet</translation>
    </message>
    <message>
        <source>Project name is missing.</source>
        <translation>Le nom du projet est manquant.</translation>
    </message>
    <message>
        <source>Pattern length is smaller than number of holes.</source>
        <translation>La longueur du motif est inférieure au nombre de trous.</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>number of holes:</source>
        <translation>nombre de trous&#xa0;:</translation>
    </message>
    <message>
        <source>pattern length:</source>
        <translation>longueur du motif&#xa0;:</translation>
    </message>
    <message>
        <source>number of patterns:</source>
        <translation>nombre de motifs&#xa0;:</translation>
    </message>
    <message>
        <source>How to weave the pattern, where it comes from: printed with it</source>
        <translation>Comment tisser le motif, d&apos;où il vient&#xa0;: imprimé avec lui</translation>
    </message>
    <message>
        <source>Pattern &amp;notes:</source>
        <translation>&amp;Notes du motif&#xa0;:</translation>
    </message>
</context>
<context>
    <name>PictureImport</name>
    <message>
        <source>Cannot read the picture %1: %2.</source>
        <translation>Impossible de lire l&apos;image %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The cards must be between 1 and %1.</source>
        <translation>Les cartes doivent être entre 1 et %1.</translation>
    </message>
    <message>
        <source>The picks must be between 1 and %1.</source>
        <translation>Les duites doivent être entre 1 et %1.</translation>
    </message>
    <message>
        <source>The holes must be between %1 and %2.</source>
        <translation>Les trous doivent être entre %1 et %2.</translation>
    </message>
    <message>
        <source>The colours must be between %1 and %2.</source>
        <translation>Les couleurs doivent être entre %1 et %2.</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Visual aspect</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Bande</translation>
    </message>
    <message>
        <source>Pick width</source>
        <translation>Largeur des duites</translation>
    </message>
    <message>
        <source>Pick base length</source>
        <translation>Longueur de base des duites</translation>
    </message>
    <message>
        <source>Pick total length</source>
        <translation>Longueur totale des duites</translation>
    </message>
    <message>
        <source>Rotations</source>
        <translation>Rotations</translation>
    </message>
    <message>
        <source>Move size</source>
        <translation>Taille des rotations</translation>
    </message>
    <message>
        <source>Threads</source>
        <translation>Fils</translation>
    </message>
    <message>
        <source>Thread size</source>
        <translation>Taille des fils</translation>
    </message>
    <message>
        <source>Print vertical separators</source>
        <translation>Imprimer les séparateurs verticaux</translation>
    </message>
    <message>
        <source>Setting separators</source>
        <translation>Régler les séparateurs</translation>
    </message>
    <message>
        <source> full card rotations</source>
        <translation> rotations complètes de carte</translation>
    </message>
    <message>
        <source>Cards whose warp twists up more than this over the whole band are highlighted under the rotations</source>
        <translation>Les cartes dont la chaîne se tord davantage sur toute la bande sont surlignées sous les rotations</translation>
    </message>
    <message>
        <source>Warn of twist beyond</source>
        <translation>Signaler une torsion au-delà de</translation>
    </message>
    <message>
        <source>Print and export the back of the band (4 or 6 holes)</source>
        <translation>Imprimer et exporter l&apos;envers de la bande (4 ou 6 trous)</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>There is no project to save.</source>
        <translation>Il n&apos;y a aucun projet à enregistrer.</translation>
    </message>
    <message>
        <source>Rotations click mode</source>
        <translation>Mode clic sur les rotations</translation>
    </message>
    <message>
        <source>Band click mode</source>
        <translation>Mode clic sur la bande</translation>
    </message>
    <message>
        <source>Set number of patterns</source>
        <translation>Nombre de motifs</translation>
    </message>
    <message>
        <source>These cards have no rotations that weave their band: %1.</source>
        <translation>Aucune rotation ne tisse la bande de ces cartes&#xa0;: %1.</translation>
    </message>
    <message>
        <source>These cards turn two holes at once in the file: %1. Turned one hole a pick (forward, backward or idle), whatever their threading and mount, they would weave another band, so they have no rotations.</source>
        <translation>Dans le fichier, ces cartes tournent de deux trous à la fois&#xa0;: %1. Tournées d&apos;un trou par duite (en avant, en arrière ou au repos), quels que soient leur enfilage et leur montage, elles tisseraient une autre bande&#xa0;: elles n&apos;ont donc pas de rotations.</translation>
    </message>
</context>
<context>
    <name>ProjectCommands</name>
    <message>
        <source>There is no project to print.</source>
        <translation>Il n&apos;y a aucun projet à imprimer.</translation>
    </message>
    <message>
        <source>There is no project to export.</source>
        <translation>Il n&apos;y a aucun projet à exporter.</translation>
    </message>
</context>
<context>
    <name>ProjectExporter</name>
    <message>
        <source>The printer could not be started: nothing was printed.</source>
        <translation>L&apos;imprimante n&apos;a pas pu être démarrée&#xa0;: rien n&apos;a été imprimé.</translation>
    </message>
    <message>
        <source>The printer reported an error: the pages may be incomplete.</source>
        <translation>L&apos;imprimante a signalé une erreur&#xa0;: les pages sont peut-être incomplètes.</translation>
    </message>
    <message>
        <source>the printed document is incomplete (is the temporary folder %1 full?)</source>
        <translation>le document imprimé est incomplet (le dossier temporaire %1 est-il plein&#xa0;?)</translation>
    </message>
    <message>
        <source>the drawing could not be started</source>
        <translation>le dessin n&apos;a pas pu être commencé</translation>
    </message>
    <message>
        <source>The band has %L1 picks in all; an SVG export holds at most %L2. Choose PNG or JPEG for this band.</source>
        <translation>La bande a %L1 duites en tout&#xa0;; un export SVG en contient au plus %L2. Choisissez PNG ou JPEG pour cette bande.</translation>
    </message>
    <message>
        <source>Not enough memory to finish the command: nothing was written.</source>
        <translation>Pas assez de mémoire pour terminer la commande : rien n&apos;a été écrit.</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>The project file is corrupted or not a velmorante project</source>
        <translation>Le fichier de projet est endommagé ou n&apos;est pas un projet Velmorante</translation>
    </message>
    <message>
        <source>The project file could not be read: %1</source>
        <translation>Le fichier de projet n&apos;a pas pu être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>The project data is inconsistent and was not written</source>
        <translation>Les données du projet sont incohérentes et n&apos;ont pas été écrites</translation>
    </message>
    <message>
        <source>The device is not open for writing</source>
        <translation>Le périphérique n&apos;est pas ouvert en écriture</translation>
    </message>
    <message>
        <source>The project is larger than a project file may be: %1</source>
        <translation>Le projet est plus grand que ce qu&apos;un fichier de projet peut contenir&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>ProjectFileParser</name>
    <message>
        <source>The file has %L1 cards; at most %L2 are read.</source>
        <translation>Le fichier a %L1 cartes&#xa0;; %L2 au plus sont lues.</translation>
    </message>
    <message>
        <source>The file has a pattern of %L1 picks; at most %L2 are read.</source>
        <translation>Le fichier a un motif de %L1 duites&#xa0;; %L2 au plus sont lues.</translation>
    </message>
    <message>
        <source>The file has %L1 pattern repeats; at most %L2 are read.</source>
        <translation>Le fichier a %L1 répétitions du motif&#xa0;; %L2 au plus sont lues.</translation>
    </message>
    <message>
        <source>The file has %L1 picks; at most %L2 are read.</source>
        <translation>Le fichier a %L1 duites&#xa0;; %L2 au plus sont lues.</translation>
    </message>
    <message>
        <source>The file has %L1 cards of %L2 picks; at most %L3 picks in all are read.</source>
        <translation>Le fichier a %L1 cartes de %L2 duites&#xa0;; %L3 duites au plus sont lues en tout.</translation>
    </message>
</context>
<context>
    <name>RecentFiles</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Ouvrir un projet &amp;récent</translation>
    </message>
    <message>
        <source>Open a project used lately</source>
        <translation>Ouvrir un projet utilisé récemment</translation>
    </message>
    <message>
        <source>&amp;Clear the list</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>Forget the projects used lately</source>
        <translation>Oublier les projets utilisés récemment</translation>
    </message>
</context>
<context>
    <name>ReduceTwistDialog</name>
    <message>
        <source>Reduce twist</source>
        <translation>Réduire la torsion</translation>
    </message>
    <message>
        <source> rotations</source>
        <translation> rotations</translation>
    </message>
    <message>
        <source>Largest twist allowed:</source>
        <translation>Plus grande torsion permise&#xa0;:</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Net turns</source>
        <translation>Tours nets</translation>
    </message>
    <message>
        <source>Largest build-up</source>
        <translation>Plus grande torsion</translation>
    </message>
    <message>
        <source>Flips</source>
        <translation>Retournements</translation>
    </message>
    <message>
        <source>left as it is: turned over at the end of every pattern</source>
        <translation>laissée telle quelle&#xa0;: retournée à la fin de chaque motif</translation>
    </message>
    <message>
        <source> (beyond the bound)</source>
        <translation> (au-delà de la limite)</translation>
    </message>
    <message>
        <source>No chosen card has rotations.</source>
        <translation>Aucune carte choisie n&apos;a de rotations.</translation>
    </message>
    <message>
        <source>Cards that cannot be brought within the bound: %1. Each shows the smallest build-up it can reach.</source>
        <translation>Cartes qui ne peuvent pas être ramenées dans la limite&#xa0;: %1. Chacune montre la plus petite torsion qu&apos;elle peut atteindre.</translation>
    </message>
    <message>
        <source>Every card stays within the bound; the band does not change.</source>
        <translation>Chaque carte reste dans la limite&#xa0;; la bande ne change pas.</translation>
    </message>
</context>
<context>
    <name>RemoveWarpDialog</name>
    <message>
        <source>Removing warps</source>
        <translation>Suppression de fils de chaîne</translation>
    </message>
    <message>
        <source>Remove the selected warps?</source>
        <translation>Supprimer les fils de chaîne sélectionnés&#xa0;?</translation>
    </message>
</context>
<context>
    <name>RollWarpDialog</name>
    <message>
        <source>Rolling warps</source>
        <translation>Décalage des fils de chaîne</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>up</source>
        <translation>vers le haut</translation>
    </message>
    <message>
        <source>down</source>
        <translation>vers le bas</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Décaler de</translation>
    </message>
    <message>
        <source>selected warps</source>
        <translation>les fils de chaîne sélectionnés</translation>
    </message>
</context>
<context>
    <name>RotationLegend</name>
    <message>
        <source>How the rotations chart shows each card&apos;s turn at each pick</source>
        <translation>Comment le diagramme des rotations montre le tour de chaque carte à chaque duite</translation>
    </message>
</context>
<context>
    <name>SelectionStrip</name>
    <message>
        <source>Selection: click the boxes of the warps the Warps and Pattern commands act on; the box on the left selects or clears them all (Ctrl+A selects all).</source>
        <translation>Sélection&#xa0;: cliquez les cases des fils de chaîne sur lesquels agissent les commandes Chaînes et Motif&#xa0;; la case de gauche les sélectionne ou les désélectionne tous (Ctrl+A sélectionne tout).</translation>
    </message>
</context>
<context>
    <name>SetPatternDialog</name>
    <message>
        <source>Set pick shape/rotation for pattern</source>
        <translation>Régler la forme/rotation des duites du motif</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Base pick orientation</source>
        <translation>Orientation de base des duites</translation>
    </message>
    <message>
        <source>Mount of the first pick</source>
        <translation>Sens de la première duite</translation>
    </message>
    <message>
        <source>right</source>
        <translation>droite</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>left</source>
        <translation>gauche</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>first half</source>
        <translation>première moitié</translation>
    </message>
    <message>
        <source>second half</source>
        <translation>seconde moitié</translation>
    </message>
    <message>
        <source>half centered</source>
        <translation>moitié centrée</translation>
    </message>
    <message>
        <source>F for all</source>
        <translation>F pour toutes</translation>
    </message>
    <message>
        <source>B for first half</source>
        <translation>B pour la première moitié</translation>
    </message>
    <message>
        <source>B for second half</source>
        <translation>B pour la seconde moitié</translation>
    </message>
    <message>
        <source>B for half centered</source>
        <translation>B pour la moitié centrée</translation>
    </message>
    <message>
        <source>2B every 4 [with #1,2 F]</source>
        <translation>2 B toutes les 4 [n° 1,2 en F]</translation>
    </message>
    <message>
        <source>2B every 4 [with #1,2 B]</source>
        <translation>2 B toutes les 4 [n° 1,2 en B]</translation>
    </message>
    <message>
        <source>Classic choices</source>
        <translation>Choix courants</translation>
    </message>
    <message>
        <source>pick #</source>
        <translation>duite n°</translation>
    </message>
    <message>
        <source>2/4 [with #1,2 not flipped]</source>
        <translation>2/4 [avec #1,2 non inversées]</translation>
    </message>
    <message>
        <source>2/4 [with #1,2 flipped]</source>
        <translation>2/4 [avec #1,2 inversées]</translation>
    </message>
    <message>
        <source>flipped?</source>
        <translation>inversée&#xa0;?</translation>
    </message>
    <message>
        <source>B?</source>
        <translation>B&#xa0;?</translation>
    </message>
</context>
<context>
    <name>SetSeparatorDialog</name>
    <message>
        <source>Set vertical separator locations</source>
        <translation>Position des séparateurs verticaux</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>warp #</source>
        <translation>fil n°</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>separators each</source>
        <translation>un séparateur tous les</translation>
    </message>
    <message>
        <source>warps</source>
        <translation>fils de chaîne</translation>
    </message>
    <message>
        <source>sep. after?</source>
        <translation>sép. après&#xa0;?</translation>
    </message>
</context>
<context>
    <name>StartPage</name>
    <message>
        <source>Paint a tablet-woven band: Velmorante finds how each card is threaded and turned.</source>
        <translation>Peignez une bande tissée aux cartes&#xa0;: Velmorante trouve comment enfiler et tourner chaque carte.</translation>
    </message>
    <message>
        <source>Recent projects</source>
        <translation>Projets récents</translation>
    </message>
    <message>
        <source>Double click a project to open it</source>
        <translation>Double-cliquez un projet pour l&apos;ouvrir</translation>
    </message>
    <message>
        <source>No project opened yet</source>
        <translation>Aucun projet ouvert pour l&apos;instant</translation>
    </message>
</context>
<context>
    <name>StatusIndicators</name>
    <message>
        <source>Warps not woven: %1</source>
        <translation>Fils de chaîne non tissés&#xa0;: %1</translation>
    </message>
    <message>
        <source>The rotations and threading shown do not weave the band of these warps.</source>
        <translation>Les rotations et l&apos;enfilage affichés ne tissent pas la bande de ces fils de chaîne.</translation>
    </message>
    <message>
        <source>Warps whose rotations are not known yet</source>
        <translation>Chaînes dont les rotations ne sont pas encore connues</translation>
    </message>
    <message>
        <source>Rotations click mode</source>
        <translation>Mode clic sur les rotations</translation>
    </message>
    <message>
        <source>Band click mode</source>
        <translation>Mode clic sur la bande</translation>
    </message>
    <message>
        <source>Colour %1</source>
        <translation>Couleur %1</translation>
    </message>
    <message>
        <source>Selected warps: %1</source>
        <translation>Chaînes sélectionnées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Without rotations: %1</source>
        <translation>Sans rotations&#xa0;: %1</translation>
    </message>
    <message>
        <source>Picks of the band that differ from the band wished before Make weavable</source>
        <translation>Duites de la bande qui diffèrent de la bande souhaitée avant Rendre tissable</translation>
    </message>
    <message>
        <source>Picks differing from the target: %1</source>
        <translation>Duites différentes de la cible&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>SwapGroupWarpDialog</name>
    <message>
        <source>Swap a group of warps</source>
        <translation>Échanger un groupe de fils de chaîne</translation>
    </message>
    <message>
        <source>Swap </source>
        <translation>Échanger </translation>
    </message>
    <message>
        <source> to warps at </source>
        <translation> avec les fils de chaîne à partir du n° </translation>
    </message>
    <message>
        <source> to rotations at </source>
        <translation> avec les rotations à partir du n° </translation>
    </message>
    <message>
        <source>swap warps %1 -&gt; %2 to %3 -&gt; %4</source>
        <translation>échanger les fils de chaîne %1 -&gt; %2 avec %3 -&gt; %4</translation>
    </message>
    <message>
        <source>swap rotations %1 -&gt; %2 to %3 -&gt; %4</source>
        <translation>échanger les rotations %1 -&gt; %2 avec %3 -&gt; %4</translation>
    </message>
    <message>
        <source>swap warps %1 -&gt; %2 with %4 -&gt; %3, then flip all their slants</source>
        <translation>échanger les fils de chaîne %1 -&gt; %2 avec %4 -&gt; %3, puis inverser toutes leurs inclinaisons</translation>
    </message>
    <message>
        <source>swap rotations %1 -&gt; %2 with %4 -&gt; %3, then swap S and Z on all of them</source>
        <translation>échanger les rotations %1 -&gt; %2 avec %4 -&gt; %3, puis échanger S et Z sur toutes</translation>
    </message>
</context>
<context>
    <name>ThreadingControl</name>
    <message>
        <source>Set hole colour</source>
        <translation>Couleur du trou</translation>
    </message>
</context>
<context>
    <name>ThreadingModel</name>
    <message>
        <source>CAUTION !</source>
        <translation>ATTENTION&#xa0;!</translation>
    </message>
    <message>
        <source>card letterings are in decreasing order.</source>
        <translation>les lettres des cartes sont en ordre décroissant.</translation>
    </message>
    <message>
        <source>Card holes are lettered clockwise, with A at the top, toward the weaver.</source>
        <translation>Les trous des cartes sont nommés dans le sens horaire, A en haut, du côté du tisserand.</translation>
    </message>
    <message>
        <source>Card holes are lettered anti-clockwise, with A at the top, toward the unwoven warp (as in tolvane).</source>
        <translation>Les trous des cartes sont nommés dans le sens antihoraire, A en haut, du côté de la chaîne non tissée (comme tolvane).</translation>
    </message>
</context>
<context>
    <name>ThreadingWidget</name>
    <message>
        <source>Threading</source>
        <translation>Enfilage</translation>
    </message>
    <message>
        <source>anti-clockwise [e.g. tolvane]</source>
        <translation>sens antihoraire [ex. tolvane]</translation>
    </message>
    <message>
        <source>clockwise</source>
        <translation>sens horaire</translation>
    </message>
    <message>
        <source>Holes numbering</source>
        <translation>Nommage des trous</translation>
    </message>
    <message>
        <source>ascending</source>
        <translation>croissant</translation>
    </message>
    <message>
        <source>descending</source>
        <translation>décroissant</translation>
    </message>
    <message>
        <source>Numbering order</source>
        <translation>Ordre de nommage</translation>
    </message>
    <message>
        <source>Holes lettered anti-clockwise, A at the top toward the unwoven warp</source>
        <translation>Trous nommés dans le sens antihoraire, A en haut du côté de la chaîne non tissée</translation>
    </message>
    <message>
        <source>Holes lettered clockwise, A at the top toward the weaver</source>
        <translation>Trous nommés dans le sens horaire, A en haut du côté du tisserand</translation>
    </message>
    <message>
        <source>Hole A in the top row of the threading chart</source>
        <translation>Le trou A sur la ligne du haut du diagramme d&apos;enfilage</translation>
    </message>
    <message>
        <source>Hole A in the bottom row of the threading chart</source>
        <translation>Le trou A sur la ligne du bas du diagramme d&apos;enfilage</translation>
    </message>
    <message>
        <source>How the holes of a card are lettered</source>
        <translation>Comment les trous d&apos;une carte sont nommés</translation>
    </message>
</context>
<context>
    <name>TurningCards</name>
    <message>
        <source>Turning card</source>
        <translation>Carte de tissage</translation>
    </message>
    <message>
        <source>⌂ home</source>
        <translation>⌂ au départ</translation>
    </message>
    <message>
        <source>⌂ home in repeat %1</source>
        <translation>⌂ au départ à la répétition %1</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>picks %1 to %2 of %3</source>
        <translation>duites %1 à %2 sur %3</translation>
    </message>
    <message>
        <source>%1 · weave the pattern %2 times · page %3 of %4</source>
        <translation>%1 · tisser le motif %2 fois · page %3 sur %4</translation>
    </message>
</context>
<context>
    <name>TurningList</name>
    <message>
        <source>F</source>
        <comment>turn forward</comment>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <comment>turn backward</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>I</source>
        <comment>stay idle</comment>
        <translation>I</translation>
    </message>
    <message>
        <source>F: turn forward · B: turn backward · I: stay idle · ?: rotations not known</source>
        <translation>A&#xa0;: tourner en avant · R&#xa0;: tourner en arrière · I&#xa0;: ne pas tourner · ?&#xa0;: rotations inconnues</translation>
    </message>
    <message>
        <source>pick %1: %2</source>
        <translation>duite %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>pack %1</source>
        <translation>paquet %1</translation>
    </message>
    <message>
        <source>pick %1: flip %2</source>
        <translation>duite %1&#xa0;: retourner %2</translation>
    </message>
</context>
<context>
    <name>TwistReduction</name>
    <message>
        <source>Reduce twist</source>
        <translation>Réduire la torsion</translation>
    </message>
    <message>
        <source>Card %1: no rotations</source>
        <translation>Carte %1&#xa0;: pas de rotations</translation>
    </message>
    <message>
        <source>Card %1: left as it is, its flips turn it over at the end of every pattern</source>
        <translation>Carte %1&#xa0;: laissée telle quelle, ses retournements la laissent retournée à la fin de chaque motif</translation>
    </message>
    <message>
        <source>Card %1: net turns %2, largest build-up %3, flips: %4</source>
        <translation>Carte %1&#xa0;: tours nets %2, plus grande torsion %3, retournements&#xa0;: %4</translation>
    </message>
    <message>
        <source> (cannot be brought within the bound)</source>
        <translation> (ne peut pas être ramenée dans la limite)</translation>
    </message>
</context>
<context>
    <name>TwistTableDrawing</name>
    <message>
        <source>Card</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Bande</translation>
    </message>
    <message>
        <source>Net turns of each card (forward minus backward), over one pattern and over the whole band</source>
        <translation>Tours nets de chaque carte (avant moins arrière), sur un motif et sur toute la bande</translation>
    </message>
</context>
<context>
    <name>TwistWarpDialog</name>
    <message>
        <source>Flipping mounts</source>
        <translation>Inversion des montages</translation>
    </message>
    <message>
        <source>Flipping slants</source>
        <translation>Inversion des inclinaisons</translation>
    </message>
    <message>
        <source>Turn the selected cards over, S becoming Z and Z becoming S?</source>
        <translation>Retourner les cartes sélectionnées, S devenant Z et Z devenant S&#xa0;?</translation>
    </message>
    <message>
        <source>Flip the slant of every pick of the selected warps?</source>
        <translation>Inverser l&apos;inclinaison de toutes les duites des fils de chaîne sélectionnés&#xa0;?</translation>
    </message>
</context>
<context>
    <name>WarpEdits</name>
    <message>
        <source>Insert warp</source>
        <translation>Insérer un fil de chaîne</translation>
    </message>
    <message>
        <source>Remove warp</source>
        <translation>Supprimer un fil de chaîne</translation>
    </message>
    <message>
        <source>Copy warp</source>
        <translation>Copier un fil de chaîne</translation>
    </message>
    <message>
        <source>Copy rotations</source>
        <translation>Copier les rotations</translation>
    </message>
    <message>
        <source>Swap warps</source>
        <translation>Échanger des fils de chaîne</translation>
    </message>
    <message>
        <source>Flip warp %1</source>
        <translation>Inverser le fil de chaîne %1</translation>
    </message>
    <message>
        <source>Change the mount of card %1</source>
        <translation>Changer le montage de la carte %1</translation>
    </message>
    <message>
        <source>Colorize warp %1</source>
        <translation>Colorier le fil de chaîne %1</translation>
    </message>
    <message>
        <source>Roll warp %1</source>
        <translation>Rouler le fil de chaîne %1</translation>
    </message>
    <message>
        <source>Pick lettering</source>
        <translation>Lettres sur les duites</translation>
    </message>
    <message>
        <source>Set pattern slants</source>
        <translation>Inclinaisons du motif</translation>
    </message>
    <message>
        <source>Set pattern rotations</source>
        <translation>Définir les rotations du motif</translation>
    </message>
    <message>
        <source>Set pattern length</source>
        <translation>Longueur du motif</translation>
    </message>
</context>
<context>
    <name>WarpQuestionDialog</name>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>WeavableRunner</name>
    <message>
        <source>Every chosen warp is already woven.</source>
        <translation>Chaque fil de chaîne choisi est déjà tissé.</translation>
    </message>
    <message>
        <source>Making the band weavable...</source>
        <translation>La bande est rendue tissable...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Make weavable was cancelled: nothing changed.</source>
        <translation>Rendre tissable a été annulé&#xa0;: rien n&apos;a changé.</translation>
    </message>
    <message>
        <source>Picks that differ from the target: %1.</source>
        <translation>Duites qui diffèrent de la cible&#xa0;: %1.</translation>
    </message>
    <message>
        <source>No card weaves warps %1: they are left as they were.</source>
        <translation>Aucune carte ne tisse les fils de chaîne %1&#xa0;: ils restent tels quels.</translation>
    </message>
</context>
<context>
    <name>WeavingModeView</name>
    <message>
        <source>Weaving %1</source>
        <translation>Tissage de %1</translation>
    </message>
    <message>
        <source>Pick %1 of %2 · repeat %3 of %4 · pattern pick %5 of %6</source>
        <translation>Duite %1 sur %2 · répétition %3 sur %4 · duite %5 sur %6 du motif</translation>
    </message>
    <message>
        <source>The cards are home</source>
        <translation>Les cartes sont à leur position de départ</translation>
    </message>
    <message>
        <source>The cards are turned away from home</source>
        <translation>Les cartes ne sont pas à leur position de départ</translation>
    </message>
    <message>
        <source>The cards are turned away from home: home again after pick %1</source>
        <translation>Les cartes ne sont pas à leur position de départ&#xa0;: elles y reviennent après la duite %1</translation>
    </message>
    <message>
        <source>next, %1</source>
        <translation>ensuite, %1</translation>
    </message>
    <message>
        <source>then, %1</source>
        <translation>puis, %1</translation>
    </message>
    <message>
        <source>Space, Page Down or → next pick · Backspace, Page Up or ← back · Esc leave</source>
        <translation>Espace, Page suivante ou → duite suivante · Retour arrière, Page précédente ou ← retour · Échap quitter</translation>
    </message>
</context>
<context>
    <name>WeavingSheet</name>
    <message>
        <source>Threading</source>
        <translation>Enfilage</translation>
    </message>
    <message>
        <source>Rotations</source>
        <translation>Rotations</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Galon</translation>
    </message>
    <message>
        <source>Turning list</source>
        <translation>Liste des tours</translation>
    </message>
    <message>
        <source>Back of band</source>
        <translation>Envers de la bande</translation>
    </message>
    <message>
        <source>Untitled project</source>
        <translation>Projet sans titre</translation>
    </message>
    <message>
        <source>%1 cards × %2 holes · pattern of %3 picks × %4 repeats · %5 · page %6 of %7</source>
        <translation>%1 cartes × %2 trous · motif de %3 duites × %4 répétitions · %5 · page %6 sur %7</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Couleurs&#xa0;:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>card</source>
        <translation>carte</translation>
    </message>
    <message>
        <source>S/Z</source>
        <translation>S/Z</translation>
    </message>
    <message>
        <source>hole</source>
        <translation>trou</translation>
    </message>
    <message>
        <source>pick</source>
        <translation>duite</translation>
    </message>
    <message>
        <source>The number in a cell is the side of the card that faces up.</source>
        <translation>Le nombre dans une case est le côté de la carte tourné vers le haut.</translation>
    </message>
    <message>
        <source>Weave picks 1 to %1 in this order, %2 times; F, B and I apply to the cards named before them.</source>
        <translation>Tisser les duites 1 à %1 dans cet ordre, %2 fois&#xa0;; A, R et I s&apos;appliquent aux cartes nommées juste avant.</translation>
    </message>
    <message>
        <source>Flip the card over after this pick</source>
        <translation>Retourner la carte après cette duite</translation>
    </message>
    <message>
        <source>pat.</source>
        <translation>mot.</translation>
    </message>
    <message>
        <source>band</source>
        <translation>bande</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notes&#xa0;:</translation>
    </message>
</context>
</TS>
