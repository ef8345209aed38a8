; The ".sdv" and ".sdvs" associations go with the program, each unless another program has taken it
; since.
ReadRegStr $0 HKLM "Software\Classes\.sdv" ""
StrCmp $0 "Sondavel.Modele" 0 +2
DeleteRegKey HKLM "Software\Classes\.sdv"
DeleteRegKey HKLM "Software\Classes\Sondavel.Modele"
ReadRegStr $0 HKLM "Software\Classes\.sdvs" ""
StrCmp $0 "Sondavel.Seance" 0 +2
DeleteRegKey HKLM "Software\Classes\.sdvs"
DeleteRegKey HKLM "Software\Classes\Sondavel.Seance"
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
