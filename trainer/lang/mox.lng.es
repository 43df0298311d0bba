[Lang]
Name=Español
ID=es
Translator=Varnel team
[Core]
Ok=Aceptar
Cancel=Cancelar
Btn_Yes=Sí
Btn_No=No
total=total
no player=ningún jugador
Enter password=Introduce la contraseña
Wrong Password=Contraseña incorrecta
Add Player=Añadir jugador
user name=Nombre de usuario
new password=Nueva contraseña
repeat new password=Repetir contraseña
old password=Contraseña actual
Change password=Cambiar contraseña
Please enter a user name=Escribe un nombre de usuario
Passwords did not match=Las contraseñas no coinciden
User already exists=El usuario ya existe
Invalid character in user name=Carácter no válido en el nombre. Usa solo letras (A–Z, a–z) y números.
Really delete Player ?=¿Eliminar este jugador?
Old password wrong=Contraseña actual incorrecta
Password changed sucessfully.=Contraseña cambiada con éxito.
Password removed.=Contraseña eliminada.
Player=Jugador
Score=Puntuación
Exercise=Ejercicio
Answers=Respuestas
Points=Puntos
Average=Media
Factor=Factor
Bonus=Bonus
Varnel Offline Ranking=Clasificación local de Varnel
The offline ranking could not be printed.=No se pudo imprimir la clasificación local.
Error in exercise file=Error en el archivo de ejercicios
translation=– traducción
The language could not be stored in the player file.=No se pudo guardar el idioma en el archivo de jugadores.
Blindfold chess trainer=Entrenador de ajedrez a ciegas
M_Player=&Juego
M_switchPlayer=&Cambiar de jugador
M_showStats=C&lasificación local
M_Print=&Imprimir clasificación
M_starteditor=&Editor de ejercicios
M_Quit=&Salir
M_Exercises=&Ejercicios
M_Options=&Opciones
M_showChessBoard=&Mostrar tablero
M_Language=&Idioma
M_Online=E&n línea
M_HomePage=&Página de MOX
M_OnlineRanking=Clasificación en &línea
M_OnlineExercises=&Banco de ejercicios
M_Updates=&Actualizaciones
M_Submit=&Enviar tus datos
M_Help=&Ayuda
M_Help1=&Ayuda
M_Reference=&Referencia
M_About=A&cerca de
L_corrAnswer=Tu respuesta es correcta
L_elTime=Tiempo:
L_erPoints=Puntos:
L_sec=segundos
L_WrongAnswer=Lo siento, respuesta incorrecta.
L_showCorrect=La respuesta correcta era:
L_lost=Pierdes 5 puntos.
L_PlayerSelect=Acceso: elige un jugador
L_Stats=Clasificación
L_IM0=Ver el tablero sin tablero
L_IM1=Los jugadores fuertes calculan muy lejos sin mover una pieza. No entrenan un truco de memoria, sino una imagen del tablero que sigue nítida mientras las piezas se mueven en la mente.
L_IM2=Empieza con casillas sueltas y sus colores, luego diagonales y saltos de caballo, y solo después posiciones completas. Unos minutos al día rinden más que una hora a la semana: la imagen se vuelve más nítida con cada respuesta, y es esa imagen la que encuentra la jugada correcta en tus propias partidas.
L_IM=Visitar la web (en inglés)
Btn_White=Blanco
Btn_Black=Negro
Btn_Answer=OK
B_addPlayer=Añadir jugador
B_removePlayer=Eliminar jugador
B_changePwd=Cambiar contraseña
B_Start=Empezar
P_cPlayer=" Jugador:"
P_cPoints=" Puntos:"
B_Continue1=Continuar
B_Continue2=Continuar
The web address is not set or not valid: enter %1 in section [Online] of %2.=La dirección web no está configurada o no es válida: indique %1 en la sección [Online] de %2.
The web page %1 could not be opened.=No se pudo abrir la página web %1.
The exercise editor %1 was not found.=No se encontró el editor de ejercicios %1.
The exercise editor %1 could not be started.=No se pudo iniciar el editor de ejercicios %1.
The help file %1 is missing.=Falta el archivo de ayuda %1.
The help file %1 cannot be read.=No se puede leer el archivo de ayuda %1.
[Chess]
White=Blancas
Black=Negras
K=R
Q=D
R=T
B=A
N=C
P=P
[Common]
White=Blanco
Black=Negro
Yes=Sí
No=No
[Key]
w=B
b=N
y=S
n=N
[Exercise#1]
Name=Ejercicio 1
Headline=¿De qué color es la casilla?
Description=Muy fácil: visualiza la casilla indicada y di si es blanca o negra pulsando «Blanco» o «Negro», o las teclas «B» o «N».
Menu=Ejercicio #&1 "¿De qué color es la casilla?"
[Exercise#2]
Name=Ejercicio 2
Headline=Dos casillas: ¿mismo color?
Description=Un poco más difícil: ahora hay dos casillas. Visualízalas y di si son del mismo color: «Sí» o «No», o las teclas «S» o «N».
Menu=Ejercicio #&2 "Dos casillas: ¿mismo color?"
[Exercise#3]
Name=Ejercicio 3
Headline=Dos casillas: ¿misma diagonal?
Description=Otra vez dos casillas. Visualízalas y di si están en la misma diagonal: «Sí» o «No», o las teclas «S» o «N».
Menu=Ejercicio #&3 "Dos casillas: ¿misma diagonal?"
[Exercise#4]
Name=Ejercicio 4
Headline=Tres casillas: ¿misma diagonal?
Description=Ahora hay tres casillas. Visualízalas y di si están en la misma diagonal: «Sí» o «No», o las teclas «S» o «N».
Menu=Ejercicio #&4 "Tres casillas: ¿misma diagonal?"
[Exercise#5]
Name=Ejercicio 5
Headline=¿Llega el caballo a ... en 1 jugada?
Description=Hay un caballo en la casilla indicada. Visualízalo y di si puede llegar a la segunda casilla en 1 jugada: «Sí» o «No», o las teclas «S» o «N».
Menu=Ejercicio #&5 "¿Llega el caballo a ... en 1 jugada?"
[Exercise#6]
Name=Ejercicio 6
Headline=¿Llega el caballo a ... en 2 jugadas?
Description=De nuevo hay un caballo en una casilla indicada. Visualízalo y di si puede llegar a la otra casilla, ahora en 2 jugadas: «Sí» o «No» (teclas S o N).
Menu=Ejercicio #&6 "¿Llega el caballo a ... en 2 jugadas?"
[Exercise#7]
Name=Ejercicio 7
Headline=¿Es mate (1 torre)?
Description=Tienes que «ver» la posición y decir si las negras están «muertas» o no. Si es mate, pulsa «Sí» (tecla S); si no, «No» (tecla N).
Menu=Ejercicio #&7 "¿Es mate (1 torre)?"
[Exercise#8]
Name=Ejercicio 8
Headline=¿Es mate (1 torre blanca, 1 peón negro)?
Description=Tienes que «ver» la posición y decir si las negras están «muertas» o no. Si es mate, pulsa «Sí» (tecla S); si no, «No» (tecla N).
Menu=Ejercicio #&8 "¿Es mate (1 torre blanca, 1 peón negro)?"
[Exercise#9]
Name=Ejercicio 9
Headline=¿Es mate (1 torre y 1 alfil blancos, 1 peón negro)?
Description=Tienes que «ver» la posición y decir si las negras están «muertas» o no. Si es mate, pulsa «Sí» (tecla S); si no, «No» (tecla N).
Menu=Ejercicio #&9 "¿Es mate (1 torre y 1 alfil blancos, 1 peón negro)?"
[Exercise#10]
Name=Ejercicio 10
Headline=¿Es mate (1 torre y 1 caballo blancos, 1 peón negro)?
Description=Tienes que «ver» la posición y decir si las negras están «muertas» o no. Si es mate, pulsa «Sí» (tecla S); si no, «No» (tecla N).
Menu=Ejercicio #&10 "¿Es mate (1 torre y 1 caballo blancos, 1 peón negro)?"
[Exercise#11]
Name=Ejercicio 11
Headline=Juegan las blancas: ¿cuál es la mejor jugada? (fácil, 12 piezas como máximo)
Description=Ahora se pone difícil: tienes que encontrar la mejor jugada de las blancas en posiciones muy variadas, no «solo» buscar el mate. Imagina la posición y escribe la jugada en notación algebraica abreviada: letra de la pieza (R, D, T, A, C) y casilla de destino, los peones sin letra (p. ej. h3, Re8, Df7, Tc6, Aa2, Ch1). Una captura lleva una «x» (axb3, Rxh5, Dxe7, Cxc4), el jaque un «+» y el jaque mate un «#» (Axa4+, De1#, Cf4+, Txh1#). Una coronación se escribe con «=» y la pieza nueva (e8=D, gxh8=D, a8=C+).
Menu=Ejercicio #&11 "¿Mejor jugada de las blancas?"
