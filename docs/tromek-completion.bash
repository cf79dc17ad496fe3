# bash completion for tromek, without its words: the build's make_completion puts the functions
# _tromek_words and _tromek_values, made from the program's own tables, before this text.

# Completes the word under the cursor from a list: the candidates are for the whole word as it
# reads (KEY=VALUE put back together), and readline replaces only its last piece.
_tromek_reply() {
    local whole=$1 piece=$2 candidates=$3 prefix
    prefix=${whole:0:${#whole}-${#piece}}
    local IFS=$'\n'
    COMPREPLY=($(compgen -W "$candidates" -- "$whole"))
    COMPREPLY=("${COMPREPLY[@]#"$prefix"}")
}

# Adds the file names that start with the word.
_tromek_files() {
    local IFS=$'\n'
    COMPREPLY+=($(compgen -f -- "$1"))
    compopt -o filenames 2>/dev/null
}

# A key of set, unit.SLOT.FIELD, SIDE.units.FIELD or KEY=VALUE.
_tromek_key() {
    local cur=$1 piece=$2 REPLY key candidates='' word
    if [[ $cur == *=* ]]; then
        key=${cur%%=*}
        case $key in
            unit.*.* | axis.units.* | allied.units.*) _tromek_values "unit:${key##*.}" ;;
            *) _tromek_values "game:$key" ;;
        esac
        for word in $REPLY; do
            candidates+="$key=$word"$'\n'
        done
        _tromek_reply "$cur" "$piece" "$candidates"
        return
    fi
    if [[ $cur =~ ^(unit\.[0-9]+\.|axis\.units\.|allied\.units\.) ]]; then
        _tromek_words unit-fields
        for word in $REPLY; do
            candidates+="${BASH_REMATCH[1]}$word"$'\n'
        done
    elif [[ $cur =~ ^unit\.[0-9]+$ ]]; then
        candidates="$cur."
    else
        _tromek_words set-keys
        candidates=${REPLY// /$'\n'}
    fi
    _tromek_reply "$cur" "$piece" "$candidates"
    compopt -o nospace 2>/dev/null
}

_tromek() {
    COMPREPLY=()
    local words=() w i glue=0 REPLY
    # Readline breaks words at '=': put KEY=VALUE back together.
    for ((i = 1; i <= COMP_CWORD; i++)); do
        w=${COMP_WORDS[i]}
        if ((${#words[@]} > 0)) && [[ $glue == 1 || $w == "=" ]]; then
            words[-1]+=$w
            [[ $w == "=" ]] && glue=1 || glue=0
        else
            words+=("$w")
            glue=0
        fi
    done
    local cur=${words[-1]} piece=${COMP_WORDS[COMP_CWORD]}
    local command='' arguments=0 commands
    _tromek_words commands
    commands=" $REPLY "
    for ((i = 0; i < ${#words[@]} - 1; i++)); do
        w=${words[i]}
        if [[ -z $command ]]; then
            [[ $w == -* ]] && continue
            # N or FILE: the editor looks at nothing after it.
            [[ $commands == *" $w "* ]] || return 0
            command=$w
        elif [[ $w != -* ]]; then
            arguments=$((arguments + 1))
        fi
    done
    if [[ $cur == -* ]]; then
        _tromek_words "${command:-options}"
        _tromek_reply "$cur" "$piece" "${REPLY// /$'\n'}"
        return 0
    fi
    case $command in
        '')
            _tromek_reply "$cur" "$piece" "${commands// /$'\n'}"
            _tromek_files "$piece"
            ;;
        dump) ((arguments < 1)) && _tromek_files "$piece" ;;
        diff) ((arguments < 2)) && _tromek_files "$piece" ;;
        set)
            if ((arguments < 1)); then
                _tromek_files "$piece"
            else
                _tromek_key "$cur" "$piece"
            fi
            ;;
    esac
    return 0
}

complete -F _tromek tromek
