; Block 2, for a Windows NT 4.0 boot diskette: loads the whole of NTLDR, cluster by cluster along
; its FAT chain, to 2000:0000 and jumps there with
;   DL = boot drive, BX = first cluster of NTLDR, DS:SI = 0:7C0B (the BPB at 0:7C00),
;   dword 0:7BFC = first data sector (hidden sectors included).

        cpu     8086
%include "block.inc"
%include "fat12.inc"

%define DATA_START bp - 4
NTLDR_SEGMENT   equ 0x2000
FAT_SEGMENT     equ ROOT_SEGMENT        ; the FAT replaces the root directory once NTLDR is found
LOAD_LIMIT      equ 0x9000              ; 448 KiB, well below the BIOS's data at the top of memory

        BLOCK_ENTRY 0x7C00 - 4

        mov     [bp + bpbDriveNumber], dl
        FIND_ROOT_FILE
        mov     ax, [es:di + dirFirstCluster]
        push    ax

        ; The whole first FAT, to follow the chain without reading sector by sector.
        mov     ax, [bp + bpbHiddenSectors]
        mov     dx, [bp + bpbHiddenSectors + 2]
        add     ax, [bp + bpbReservedSectors]
        adc     dx, 0
        mov     cx, [bp + bpbSectorsPerFat]
        mov     bx, FAT_SEGMENT
        mov     es, bx
        call    read_sectors
        mov     bx, FAT_SEGMENT
        mov     ds, bx

        pop     ax
        push    ax
        mov     bx, NTLDR_SEGMENT
        mov     es, bx
load_cluster:
        cmp     ax, 2                   ; a free or reserved cluster in the chain: broken file
        jb      broken_chain
        mov     bx, es
        cmp     bx, LOAD_LIMIT
        jae     broken_chain
        push    ax
        CLUSTER_TO_SECTOR
        mov     cl, [bp + bpbSectorsPerCluster]
        xor     ch, ch
        call    read_sectors
        pop     ax

        ; Next cluster: the 12 bits at byte offset 1.5 x cluster of the FAT.
        mov     si, ax
        shr     si, 1
        add     si, ax
        test    al, 1
        mov     ax, [si]
        jz      even_cluster
        mov     cl, 4
        shr     ax, cl
even_cluster:
        and     ah, 0x0F
        cmp     ax, 0x0FF8
        jb      load_cluster

        pop     bx
        xor     ax, ax
        mov     ds, ax
        mov     si, 0x7C00 + bpbBytesPerSector
        mov     dl, [bp + bpbDriveNumber]
        jmp     NTLDR_SEGMENT:0x0000

broken_chain:
        mov     si, message_read_error
        jmp     fail

        READ_SECTORS_ROUTINE
        FAIL_ROUTINE
        PRINT_ROUTINE

file_name:
        db      "NTLDR      "
message_missing:
        db      13, 10, "NTLDR fehlt", 0
        FAIL_MESSAGES

        BLOCK_END
