; TARNOF.DAT: the four boot code blocks, 448 bytes each, in the order the tool's switches name
; them: generic, Windows 95, Windows NT 4.0, OS/2 Warp 3.

        incbin  "generic.bin"
        incbin  "win95.bin"
        incbin  "nt4.bin"
        incbin  "os2.bin"

        times 4 * 448 - ($ - $$) db 0   ; refuses to assemble if a block came out too long
