<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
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
        <source>Velmorante : guess cards threading for you !</source>
        <translation>Velmorante : devine pour vous l&apos;enfilage des cartes !</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu « %1 ».</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Essayez « %1 --help » pour plus d&apos;informations.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Velmorante : guess cards threading for you !</source>
        <translation>Velmorante : devine pour vous l&apos;enfilage des cartes !</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Create a new project</source>
        <translation>Créer un nouveau projet</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open an existing project</source>
        <translation>Ouvrir un projet existant</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save the current project</source>
        <translation>Enregistrer le projet en cours</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Save the current project under a new name</source>
        <translation>Enregistrer le projet en cours sous un nouveau nom</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close the current project</source>
        <translation>Fermer le projet en cours</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print rotations, threading and band of the current project</source>
        <translation>Imprimer les rotations, l&apos;enfilage et le galon du projet en cours</translation>
    </message>
    <message>
        <source>Export as images</source>
        <translation>Exporter en images</translation>
    </message>
    <message>
        <source>Save rotations, threading and band of the current project in jpg images</source>
        <translation>Enregistrer les rotations, l&apos;enfilage et le galon du projet en cours dans des images jpg</translation>
    </message>
    <message>
        <source>Project parameters</source>
        <translation>Paramètres du projet</translation>
    </message>
    <message>
        <source>Set values for some parameters of the project</source>
        <translation>Régler certains paramètres du projet</translation>
    </message>
    <message>
        <source>Import Gtt file</source>
        <translation>Importer un fichier Gtt</translation>
    </message>
    <message>
        <source>Import a Gtt file</source>
        <translation>Importer un fichier Gtt</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Set values for some options</source>
        <translation>Régler certaines options</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Colorier</translation>
    </message>
    <message>
        <source>paint all picks of selected warps with the current color</source>
        <translation>peindre toutes les duites des chaînes sélectionnées avec la couleur courante</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Tordre</translation>
    </message>
    <message>
        <source>Twist all picks of selected warps</source>
        <translation>Tordre toutes les duites des chaînes sélectionnées</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <source>Insert warps before or after selected warps</source>
        <translation>Insérer des chaînes avant ou après les chaînes sélectionnées</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Remove selected warps</source>
        <translation>Supprimer les chaînes sélectionnées</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Échanger</translation>
    </message>
    <message>
        <source>Swap warps/rotations</source>
        <translation>Échanger des chaînes/rotations</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy warps/rotations to others</source>
        <translation>Copier des chaînes/rotations vers d&apos;autres</translation>
    </message>
    <message>
        <source>Guess with idles</source>
        <translation>Deviner avec repos</translation>
    </message>
    <message>
        <source>Guess where are idles when auto-guess is desactivated</source>
        <translation>Deviner où sont les repos quand la divination automatique est désactivée</translation>
    </message>
    <message>
        <source>Pick lettering</source>
        <translation>Lettres sur les duites</translation>
    </message>
    <message>
        <source>Set if hole letters are shown on picks or not</source>
        <translation>Choisir si les lettres des trous sont montrées sur les duites</translation>
    </message>
    <message>
        <source>Set coloring style</source>
        <translation>Style de coloriage</translation>
    </message>
    <message>
        <source>Set the coloring style of warps</source>
        <translation>Choisir le style de coloriage des chaînes</translation>
    </message>
    <message>
        <source>Roll up/down</source>
        <translation>Décaler haut/bas</translation>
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
        <source>Set pattern twists</source>
        <translation>Torsions du motif</translation>
    </message>
    <message>
        <source>Set the twist for each pick of the pattern, for selected warps</source>
        <translation>Choisir la torsion de chaque duite du motif, pour les chaînes sélectionnées</translation>
    </message>
    <message>
        <source>Rotations click mode</source>
        <translation>Mode clic sur rotations</translation>
    </message>
    <message>
        <source>Change to click-on-rotations mode</source>
        <translation>Passer au mode clic sur les rotations</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projet</translation>
    </message>
    <message>
        <source>Warps</source>
        <translation>Chaînes</translation>
    </message>
    <message>
        <source>Advanced modes</source>
        <translation>Modes avancés</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Project is not saved</source>
        <translation>Le projet n&apos;est pas enregistré</translation>
    </message>
    <message>
        <source>Project has been modified. would you like to save it ?</source>
        <translation>Le projet a été modifié. Voulez-vous l&apos;enregistrer ?</translation>
    </message>
</context>
</TS>
