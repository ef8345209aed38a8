; ".sdv" model files and ".sdvs" lesson files open in Sondavel, with its icon (for every user of the
; computer).
WriteRegStr HKLM "Software\Classes\.sdv" "" "Sondavel.Modele"
WriteRegStr HKLM "Software\Classes\Sondavel.Modele" "" "Modèle de Sondavel"
WriteRegStr HKLM "Software\Classes\Sondavel.Modele\DefaultIcon" "" "$INSTDIR\sondavel.exe,0"
WriteRegStr HKLM "Software\Classes\Sondavel.Modele\shell\open\command" "" '"$INSTDIR\sondavel.exe" "%1"'
WriteRegStr HKLM "Software\Classes\.sdvs" "" "Sondavel.Seance"
WriteRegStr HKLM "Software\Classes\Sondavel.Seance" "" "Séance Sondavel"
WriteRegStr HKLM "Software\Classes\Sondavel.Seance\DefaultIcon" "" "$INSTDIR\sondavel.exe,0"
WriteRegStr HKLM "Software\Classes\Sondavel.Seance\shell\open\command" "" '"$INSTDIR\sondavel.exe" "%1"'
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
