/*
 * Translates the service panels' fixed phrases by looking them up in a table of eight-language
 * rows. The English text is both the first column and the key, so changing it in a row means
 * changing it at the callers too. ServiceWord finds the row and leaves the choice of column to
 * shell::Pick, so the columns must keep the language order of Texts8. The countdown phrases carry
 * "%s" in each language, and it comes back unfilled for the caller to replace.
 */
#include "shell/ServiceWords.h"

#include "shell/Language.h"

namespace shell {

namespace {

// "%s" stands where the seconds go.
constexpr Texts8 kWords[] = {
    {"Advertisement", "广告", "Реклама", "Publicidad", "Werbung", "Publicidade", "Publicité",
     "Reklam"},
    {"Rewarded video", "奖励视频", "Видео с наградой", "Video con recompensa",
     "Video mit Belohnung", "Vídeo com recompensa", "Vidéo récompensée", "Ödüllü video"},
    {"Message", "消息", "Сообщение", "Mensaje", "Nachricht", "Mensagem", "Message", "Mesaj"},
    {"An advert would play here. It closes by itself, or click it.",
     "这里会播放一段广告。它会自行关闭，也可以点击关闭。",
     "Здесь шла бы реклама. Она закроется сама, или нажмите на неё.",
     "Aquí se vería un anuncio. Se cierra solo, o haz clic en él.",
     "Hier liefe eine Werbung. Sie schließt sich von selbst, oder klicke sie an.",
     "Aqui passaria um anúncio. Ele fecha sozinho, ou clique nele.",
     "Une publicité passerait ici. Elle se ferme toute seule, ou cliquez dessus.",
     "Burada bir reklam oynardı. Kendiliğinden kapanır ya da üzerine tıklayın."},
    {"A video would play here. Wait for the countdown to get the reward; closing it now gives "
     "nothing.",
     "这里会播放一段视频。等倒计时结束即可获得奖励；现在关闭将一无所获。",
     "Здесь шло бы видео. Дождитесь конца отсчёта, чтобы получить награду; если закрыть сейчас, "
     "награды не будет.",
     "Aquí se vería un video. Espera a que termine la cuenta regresiva para recibir la "
     "recompensa; si lo cierras ahora, no recibes nada.",
     "Hier liefe ein Video. Warte den Countdown ab, um die Belohnung zu bekommen; wer jetzt "
     "schließt, bekommt nichts.",
     "Aqui passaria um vídeo. Espere a contagem terminar para ganhar a recompensa; fechar agora "
     "não dá nada.",
     "Une vidéo passerait ici. Attendez la fin du compte à rebours pour obtenir la récompense ; "
     "la fermer maintenant ne rapporte rien.",
     "Burada bir video oynardı. Ödülü almak için geri sayımın bitmesini bekleyin; şimdi "
     "kapatırsanız hiçbir şey kazanmazsınız."},
    {"Close \u2715", "关闭 \u2715", "Закрыть \u2715", "Cerrar \u2715", "Schließen \u2715",
     "Fechar \u2715", "Fermer \u2715", "Kapat \u2715"},
    {"OK", "确定", "ОК", "Aceptar", "OK", "OK", "OK", "Tamam"},
    {"Closes in %s s", "%s 秒后关闭", "Закроется через %s с", "Se cierra en %s s",
     "Schließt in %s s", "Fecha em %s s", "Se ferme dans %s s", "%s sn sonra kapanır"},
    {"Reward in %s s", "%s 秒后获得奖励", "Награда через %s с", "Recompensa en %s s",
     "Belohnung in %s s", "Recompensa em %s s", "Récompense dans %s s", "%s sn sonra ödül"},
};

}  // namespace

// Compares the whole text exactly, so the countdown must be asked for with its placeholder:
// "Closes in %s s" is found, "Closes in 5 s" is not. When Pick has no text to give, the English
// one is returned.
std::string ServiceWord(std::string_view english) {
    for (const Texts8& w : kWords)
        if (w[0] == english) return Pick(w).value_or(std::string(english));
    // No row matched, so the caller gets its own text back as a new string.
    return std::string(english);
}

}  // namespace shell
