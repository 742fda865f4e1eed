<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Budget</name>
    <message>
        <source>Неверное значение бюджета в Config.ini: &quot;%1&quot;. Бюджет не учитывается.</source>
        <translation>Invalid budget value in Config.ini: &quot;%1&quot;. The budget is not used.</translation>
    </message>
    <message>
        <source>Неверные пороги бюджета в Config.ini: &quot;%1&quot;. Взяты пороги %2.</source>
        <translation>Invalid budget thresholds in Config.ini: &quot;%1&quot;. Using the thresholds %2.</translation>
    </message>
    <message>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Не удаётся прочитать состояние бюджета %1: %2.</source>
        <translation>Cannot read the budget state %1: %2.</translation>
    </message>
    <message>
        <source>Бюджет исчерпан</source>
        <translation>Budget used up</translation>
    </message>
    <message>
        <source>Израсходовано %1% бюджета</source>
        <translation>%1% of the budget spent</translation>
    </message>
    <message>
        <source>С %1 израсходовано %2 при бюджете %3</source>
        <translation>Since %1 spent %2 of a budget of %3</translation>
    </message>
    <message>
        <source>Трафик по тарифу исчерпан</source>
        <translation>Data allowance used up</translation>
    </message>
    <message>
        <source>Израсходовано %1% трафика по тарифу</source>
        <translation>%1% of the data allowance used</translation>
    </message>
    <message>
        <source>С %1 принято и передано %2 из %3 МБ.</source>
        <translation>Since %1 received and sent %2 of %3 MB.</translation>
    </message>
    <message>
        <source>Счёт за период превысит бюджет</source>
        <translation>The bill for the period will exceed the budget</translation>
    </message>
    <message>
        <source>При таком расходе за период с %1 по %2 выйдет %3 при бюджете %4</source>
        <translation>At this rate the period from %1 to %2 will cost %3 against a budget of %4</translation>
    </message>
    <message>
        <source>Деньги на счёте закончились</source>
        <translation>No money left on the account</translation>
    </message>
    <message>
        <source>На счёте осталось %1</source>
        <translation>%1 left on the account</translation>
    </message>
    <message>
        <source>Израсходовано %1 из %2 на счёте, осталось %3</source>
        <translation>Spent %1 of %2 on the account, %3 left</translation>
    </message>
    <message>
        <source>Не удалось записать файл бюджета %1. Отметки о предупреждениях и остаток на счёте могут быть потеряны при перезапуске.</source>
        <translation>Could not write the budget file %1. The warnings given and the account balance may be lost at a restart.</translation>
    </message>
    <message>
        <source>Kestrova: бюджет</source>
        <translation>Kestrova: budget</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Пополнение счёта на сумму</source>
        <translation>Top-up of the account by</translation>
    </message>
    <message>
        <source>Остаток на счёте по данным оператора</source>
        <translation>Account balance as the operator reports it</translation>
    </message>
    <message>
        <source>Остаток на счёте</source>
        <translation>Account balance</translation>
    </message>
    <message>
        <source>Сейчас на счёте: %1</source>
        <translation>Now on the account: %1</translation>
    </message>
    <message>
        <source>Остаток на счёте пока не задан.</source>
        <translation>No account balance set yet.</translation>
    </message>
    <message>
        <source>Сумма:</source>
        <translation>Amount:</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Не вести остаток</source>
        <translation>Keep no balance</translation>
    </message>
    <message>
        <source>Введите сумму числом, например 150,00 (без пробелов и знака валюты).</source>
        <translation>Enter the amount as a number, for example 150.00 (without spaces or a currency sign).</translation>
    </message>
    <message>
        <source>Настройки бюджета</source>
        <translation>Budget settings</translation>
    </message>
    <message>
        <source>Не удалось разорвать соединение</source>
        <translation>Could not hang up the connection</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Соединение разорвано</source>
        <translation>Connection hung up</translation>
    </message>
    <message>
        <source>%1: Kestrova разорвала платное соединение, как задано в настройках бюджета.</source>
        <translation>%1: Kestrova hung up the paid connection, as the budget settings ask.</translation>
    </message>
    <message>
        <source>Ошибка!</source>
        <translation>Error!</translation>
    </message>
    <message>
        <source>Осталось на счёте: %1</source>
        <translation>Left on the account: %1</translation>
    </message>
    <message>
        <source>Остаток на счёте не задан</source>
        <translation>No account balance set</translation>
    </message>
</context>
<context>
    <name>DialUp</name>
    <message>
        <source>Подключается</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>Подключено</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Отключено</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Соединение «%1» запустил %2 (процесс %3, пользователь %4), и остановить его у вас нет права.
Разорвать соединение может администратор командой:
%5</source>
        <translation>The connection “%1” was started by %2 (process %3, user %4), and you have no right to stop it.
An administrator can hang it up with the command:
%5</translation>
    </message>
    <message>
        <source>Соединение «%1» запущено не через pppd и не через NetworkManager, и разорвать его у вас нет права.
Разорвать соединение может администратор командой:
%2</source>
        <translation>The connection “%1” was started neither through pppd nor through NetworkManager, and you have no right to hang it up.
An administrator can hang it up with the command:
%2</translation>
    </message>
    <message>
        <source>NetworkManager не разорвал соединение «%1»: у вас нет на это права, или NetworkManager не отвечает.
Разорвать соединение может администратор командой:
sudo nmcli connection down uuid %2</source>
        <translation>NetworkManager did not hang up the connection “%1”: you have no right to, or NetworkManager does not answer.
An administrator can hang it up with the command:
sudo nmcli connection down uuid %2</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>Экспортировать статистику</source>
        <translation>Export statistics</translation>
    </message>
    <message>
        <source>Выберите период за который будет экспортирована статистика.</source>
        <translation>Choose the period whose statistics are exported.</translation>
    </message>
    <message>
        <source>Экспортировать</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>До</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Формат:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>HTML файл (*.html)</source>
        <translation>HTML file (*.html)</translation>
    </message>
    <message>
        <source>CSV файл (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>Начальный период должен быть меньше конечного!</source>
        <translation>The first month must come before the last!</translation>
    </message>
    <message>
        <source>Файл с данным именем существует. Вы Желаете заменить его?</source>
        <translation>A file of this name exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл статистики %1</source>
        <translation>Could not read the statistics file %1</translation>
    </message>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>ru</source>
        <comment>the language code of the exported page</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>Kestrova v1.0.1 Beta - статистика</source>
        <translation>Kestrova v1.0.1 Beta - statistics</translation>
    </message>
    <message>
        <source>Kestrova v1.0.1 Beta Статистика</source>
        <translation>Kestrova v1.0.1 Beta Statistics</translation>
    </message>
    <message>
        <source>Время в сети - %1</source>
        <translation>Time online - %1</translation>
    </message>
    <message>
        <source>Стоимость - %1&amp;nbsp;р.</source>
        <comment>HTML: the money unit follows</comment>
        <translation>Cost - %1&amp;nbsp;rub.</translation>
    </message>
    <message>
        <source>Принято - %1</source>
        <translation>Received - %1</translation>
    </message>
    <message>
        <source>Отправлено - %1</source>
        <translation>Sent - %1</translation>
    </message>
    <message>
        <source>Отчёт сгенерирован бесплатной утилитой Kestrova v1.0.1 Beta</source>
        <translation>Report made by the free utility Kestrova v1.0.1 Beta</translation>
    </message>
    <message>
        <source>&amp;copy; Разработчики Kestrova. Программа распространяется свободно.</source>
        <comment>HTML</comment>
        <translation>&amp;copy; The Kestrova developers. The program is free to share.</translation>
    </message>
    <message>
        <source>Год;Месяц;Время;Стоимость;Входящий трафик;Исходящий трафик</source>
        <comment>the CSV table&apos;s header: six columns parted by &apos;;&apos;</comment>
        <translation>Year;Month;Time;Cost;Received;Sent</translation>
    </message>
    <message>
        <source>%1р.</source>
        <comment>CSV: the money with its unit</comment>
        <translation>%1 rub.</translation>
    </message>
    <message>
        <source>C</source>
        <comment>from: the first month of the range</comment>
        <translation>From</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>это символическая ссылка другого пользователя в общей папке</source>
        <translation>it is another user&apos;s symbolic link in a shared folder</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>папки %1 нет</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>%1 не является папкой</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>на диске нет свободного места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>нет права на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>система отказала в записи</source>
        <translation>the system refused the write</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>сегодня</source>
        <comment>the legend of today&apos;s bar</comment>
        <translation>today</translation>
    </message>
    <message>
        <source>◀ Предыдущий</source>
        <translation>◀ Previous</translation>
    </message>
    <message>
        <source>Следующий ▶</source>
        <translation>Next ▶</translation>
    </message>
    <message>
        <source>Предыдущий период (Alt+←)</source>
        <translation>Previous period (Alt+←)</translation>
    </message>
    <message>
        <source>Следующий период (Alt+→)</source>
        <translation>Next period (Alt+→)</translation>
    </message>
    <message>
        <source>Итоги периода</source>
        <translation>Period totals</translation>
    </message>
    <message>
        <source>Время:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Стоимость:</source>
        <translation>Cost:</translation>
    </message>
    <message>
        <source>Принято:</source>
        <translation>Received:</translation>
    </message>
    <message>
        <source>В среднем за день:</source>
        <translation>Per day on average:</translation>
    </message>
    <message>
        <source>Отправлено:</source>
        <translation>Sent:</translation>
    </message>
    <message>
        <source>Прогноз на период:</source>
        <translation>Projected for the period:</translation>
    </message>
    <message>
        <source>Показывать по дням:</source>
        <translation>Show per day:</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Трафик</source>
        <translation>Traffic</translation>
    </message>
    <message>
        <source>За этот период ничего не насчитано</source>
        <translation>Nothing was counted in this period</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Принято</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Отправлено</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>По дням этот месяц не записан: в нём Kestrova ещё не вела учёт по дням. Здесь его итог целиком, из статистики месяца.</source>
        <translation>This month has no days recorded: Kestrova did not keep figures by day then. Here is its whole total, from the month&apos;s statistics.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>принято</source>
        <translation>received</translation>
    </message>
    <message>
        <source>отправлено</source>
        <translation>sent</translation>
    </message>
    <message>
        <source>Наведите указатель на столбец, чтобы увидеть цифры дня.</source>
        <translation>Point at a bar to see the figures of its day.</translation>
    </message>
    <message>
        <source>История расходов</source>
        <translation>Spending history</translation>
    </message>
    <message>
        <source>Не удалось прочитать историю расходов: %1</source>
        <translation>Could not read the spending history: %1</translation>
    </message>
    <message>
        <source>января</source>
        <comment>a month after a day</comment>
        <translation>January</translation>
    </message>
    <message>
        <source>февраля</source>
        <comment>a month after a day</comment>
        <translation>February</translation>
    </message>
    <message>
        <source>марта</source>
        <comment>a month after a day</comment>
        <translation>March</translation>
    </message>
    <message>
        <source>апреля</source>
        <comment>a month after a day</comment>
        <translation>April</translation>
    </message>
    <message>
        <source>мая</source>
        <comment>a month after a day</comment>
        <translation>May</translation>
    </message>
    <message>
        <source>июня</source>
        <comment>a month after a day</comment>
        <translation>June</translation>
    </message>
    <message>
        <source>июля</source>
        <comment>a month after a day</comment>
        <translation>July</translation>
    </message>
    <message>
        <source>августа</source>
        <comment>a month after a day</comment>
        <translation>August</translation>
    </message>
    <message>
        <source>сентября</source>
        <comment>a month after a day</comment>
        <translation>September</translation>
    </message>
    <message>
        <source>октября</source>
        <comment>a month after a day</comment>
        <translation>October</translation>
    </message>
    <message>
        <source>ноября</source>
        <comment>a month after a day</comment>
        <translation>November</translation>
    </message>
    <message>
        <source>декабря</source>
        <comment>a month after a day</comment>
        <translation>December</translation>
    </message>
    <message>
        <source>Январь</source>
        <comment>a month before its year</comment>
        <translation>January</translation>
    </message>
    <message>
        <source>Февраль</source>
        <comment>a month before its year</comment>
        <translation>February</translation>
    </message>
    <message>
        <source>Март</source>
        <comment>a month before its year</comment>
        <translation>March</translation>
    </message>
    <message>
        <source>Апрель</source>
        <comment>a month before its year</comment>
        <translation>April</translation>
    </message>
    <message>
        <source>Май</source>
        <comment>a month before its year</comment>
        <translation>May</translation>
    </message>
    <message>
        <source>Июнь</source>
        <comment>a month before its year</comment>
        <translation>June</translation>
    </message>
    <message>
        <source>Июль</source>
        <comment>a month before its year</comment>
        <translation>July</translation>
    </message>
    <message>
        <source>Август</source>
        <comment>a month before its year</comment>
        <translation>August</translation>
    </message>
    <message>
        <source>Сентябрь</source>
        <comment>a month before its year</comment>
        <translation>September</translation>
    </message>
    <message>
        <source>Октябрь</source>
        <comment>a month before its year</comment>
        <translation>October</translation>
    </message>
    <message>
        <source>Ноябрь</source>
        <comment>a month before its year</comment>
        <translation>November</translation>
    </message>
    <message>
        <source>Декабрь</source>
        <comment>a month before its year</comment>
        <translation>December</translation>
    </message>
    <message>
        <source>Вс</source>
        <comment>a weekday, short</comment>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Пн</source>
        <comment>a weekday, short</comment>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Вт</source>
        <comment>a weekday, short</comment>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Ср</source>
        <comment>a weekday, short</comment>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Чт</source>
        <comment>a weekday, short</comment>
        <translation>Thu</translation>
    </message>
    <message>
        <source>Пт</source>
        <comment>a weekday, short</comment>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Сб</source>
        <comment>a weekday, short</comment>
        <translation>Sat</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the day, the month</comment>
        <translation>%2 %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the day and month, the year</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1: день ещё не наступил</source>
        <translation>%1: this day has not come yet</translation>
    </message>
    <message>
        <source>%1 (сегодня): время %2, принято %3, отправлено %4, %5</source>
        <translation>%1 (today): time %2, received %3, sent %4, %5</translation>
    </message>
    <message>
        <source>%1: время %2, принято %3, отправлено %4, %5</source>
        <translation>%1: time %2, received %3, sent %4, %5</translation>
    </message>
    <message>
        <source>Период ещё не начался.</source>
        <translation>The period has not begun yet.</translation>
    </message>
    <message>
        <source>За этот период ничего не записано: Kestrova тогда не вела учёт.</source>
        <translation>Nothing was recorded in this period: Kestrova was not counting then.</translation>
    </message>
    <message>
        <source>Период завершён: прогноз равен его итогу.</source>
        <translation>The period has ended: the projection is its total.</translation>
    </message>
    <message>
        <source>Прогноз = потрачено ÷ прошло дней × дней в периоде = %1 ÷ %2 × %3 = %4</source>
        <translation>Projection = spent ÷ days gone × days in the period = %1 ÷ %2 × %3 = %4</translation>
    </message>
</context>
<context>
    <name>Ledger</name>
    <message>
        <source>Не удаётся записать журнал расходов %1: %2.</source>
        <translation>Cannot write the spending ledger %1: %2.</translation>
    </message>
    <message>
        <source> Расходы хранятся в памяти и будут записаны, когда это станет возможно.</source>
        <translation> The spending is kept in memory and will be written when that becomes possible.</translation>
    </message>
    <message>
        <source>Не удаётся записать журнал расходов.</source>
        <translation>Cannot write the spending ledger.</translation>
    </message>
    <message>
        <source>
Не записано в журнал расходов (строки можно дописать в файлы журнала вручную):
</source>
        <translation>
Not written to the spending ledger (the lines can be added to the ledger files by hand):
</translation>
    </message>
    <message>
        <source>Не удаётся прочитать журнал расходов %1: %2. Расходы из него не учтены.</source>
        <translation>Cannot read the spending ledger %1: %2. Its spending is not counted.</translation>
    </message>
    <message>
        <source>В журнале расходов %1 есть строки с неверными числами (%2): они пропущены и в расходах не учтены.</source>
        <translation>The spending ledger %1 has lines with invalid numbers (%2): they are skipped and not counted.</translation>
    </message>
</context>
<context>
    <name>Links</name>
    <message>
        <source>выбрано вручную, учитывается</source>
        <translation>chosen by hand, counted</translation>
    </message>
    <message>
        <source>коммутируемое (PPP), учитывается</source>
        <translation>dial-up (PPP), counted</translation>
    </message>
    <message>
        <source>мобильный модем, учитывается</source>
        <translation>mobile modem, counted</translation>
    </message>
    <message>
        <source>лимитное в NetworkManager, учитывается</source>
        <translation>metered in NetworkManager, counted</translation>
    </message>
    <message>
        <source>безлимитное в NetworkManager, не учитывается</source>
        <translation>not metered in NetworkManager, not counted</translation>
    </message>
    <message>
        <source>VPN или туннель, не учитывается</source>
        <translation>VPN or tunnel, not counted</translation>
    </message>
    <message>
        <source>не PPP и не лимитное, не учитывается</source>
        <translation>neither PPP nor metered, not counted</translation>
    </message>
    <message>
        <source>выбрано другое, не учитывается</source>
        <translation>another one chosen, not counted</translation>
    </message>
    <message>
        <source>локальная петля, не учитывается</source>
        <translation>loopback, not counted</translation>
    </message>
    <message>
        <source>не учитывается</source>
        <translation>not counted</translation>
    </message>
</context>
<context>
    <name>Meter</name>
    <message>
        <source>Расценка № %1 (%2 - %3, %4) не может быть прочитана и пропускается.</source>
        <translation>Rate no. %1 (%2 - %3, %4) cannot be read and is skipped.</translation>
    </message>
    <message>
        <source>Не удаётся записать журнал соединений %1: %2.</source>
        <translation>Cannot write the connection log %1: %2.</translation>
    </message>
    <message>
        <source>Не удаётся сократить журнал соединений %1.</source>
        <translation>Cannot shorten the connection log %1.</translation>
    </message>
    <message>
        <source>Не удаётся записать статистику в файл %1: %2.
Счётчик продолжает работать: показания хранятся в памяти и будут записаны, как только на диске освободится место.</source>
        <translation>Cannot write the statistics to the file %1: %2.
The meter goes on: the figures are kept in memory and will be written as soon as the disk has room.</translation>
    </message>
    <message>
        <source>Не удаётся записать статистику в файл %1: %2.
Счётчик продолжает работать: показания хранятся в памяти и будут записаны, как только запись станет возможна.</source>
        <translation>Cannot write the statistics to the file %1: %2.
The meter goes on: the figures are kept in memory and will be written as soon as writing becomes possible.</translation>
    </message>
    <message>
        <source>Значение Cost в файле %1 не является числом: &quot;%2&quot;. Используется 0.</source>
        <translation>The value Cost in the file %1 is not a number: &quot;%2&quot;. Using 0.</translation>
    </message>
    <message>
        <source>Текущая стоимость мегабайта: %1</source>
        <translation>Current price of a megabyte: %1</translation>
    </message>
    <message>
        <source>Текущая стоимость минуты: %1</source>
        <translation>Current price of a minute: %1</translation>
    </message>
    <message>
        <source>Сеанс:</source>
        <translation>Session:</translation>
    </message>
    <message>
        <source>Стоимость: %1</source>
        <translation>Cost: %1</translation>
    </message>
    <message>
        <source>Время: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>Принято: %1</source>
        <translation>Received: %1</translation>
    </message>
    <message>
        <source>Общая:</source>
        <translation>Total:</translation>
    </message>
</context>
<context>
    <name>Months</name>
    <message>
        <source>Январь</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Февраль</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Март</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Апрель</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Май</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Июнь</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Июль</source>
        <translation>July</translation>
    </message>
    <message>
        <source>Август</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Сентябрь</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Октябрь</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Ноябрь</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Декабрь</source>
        <translation>December</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Бюджет &quot;%1&quot; — не сумма. Введите число, например 500,00, или оставьте поле пустым.</source>
        <translation>The budget &quot;%1&quot; is not an amount. Enter a number, for example 500.00, or leave the field empty.</translation>
    </message>
    <message>
        <source>Пороги &quot;%1&quot; не поняты. Введите проценты через точку с запятой, например 80;100.</source>
        <translation>The thresholds &quot;%1&quot; are not understood. Enter percentages separated by semicolons, for example 80;100.</translation>
    </message>
</context>
<context>
    <name>Ping</name>
    <message>
        <source>Обмен пакетами с %1:</source>
        <translation>Pinging %1:</translation>
    </message>
    <message>
        <source>Минимальное = %1мсек, Максимальное = %2мсек, Среднее = %3мсек.</source>
        <translation>Minimum = %1ms, Maximum = %2ms, Average = %3ms.</translation>
    </message>
    <message>
        <source>Превышел интервал ожидания для запроса.</source>
        <translation>Request timed out.</translation>
    </message>
    <message>
        <source>Не удалось соединится с сервером!</source>
        <translation>Could not reach the server!</translation>
    </message>
    <message>
        <source>Пакетов послано - 4</source>
        <translation>Packets sent - 4</translation>
    </message>
    <message>
        <source>Приблизительное время приёма-передачи (мсек):</source>
        <translation>Approximate round trip times (ms):</translation>
    </message>
    <message>
        <source>В процессе получения пинга возникли ошибки.</source>
        <translation>Errors occurred while pinging.</translation>
    </message>
</context>
<context>
    <name>Rates</name>
    <message>
        <source>Файл расценок (*.kvtl)</source>
        <translation>Rate file (*.kvtl)</translation>
    </message>
    <message>
        <source>Открыть файл</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Ошибка доступа к файлу%1!</source>
        <translation>Cannot access the file %1!</translation>
    </message>
    <message>
        <source>Строка %1 файла %2 не читается как UTF-8 и пропущена.</source>
        <translation>Line %1 of the file %2 is not readable as UTF-8 and is skipped.</translation>
    </message>
    <message>
        <source>Строки %1 файла %2 не читаются как UTF-8 и пропущены.</source>
        <translation>Lines %1 of the file %2 are not readable as UTF-8 and are skipped.</translation>
    </message>
    <message>
        <source>Несовместимый тип файла!</source>
        <translation>Incompatible file type!</translation>
    </message>
    <message>
        <source>Таблица не была изменена. Сохранить её?</source>
        <translation>The table has not been changed. Save it?</translation>
    </message>
    <message>
        <source>Сохранить файл</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Файл %1 существует. Заменить его?</source>
        <translation>The file %1 exists. Replace it?</translation>
    </message>
    <message>
        <source>Не удаётся произвести запись. Возможно носитель защищён от записи.</source>
        <translation>Cannot write. The medium may be write-protected.</translation>
    </message>
    <message>
        <source>Данные успешно записаны в файл.</source>
        <translation>The data was written to the file.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; не является числом.</source>
        <translation>&apos;%1&apos; is not a number.</translation>
    </message>
    <message>
        <source>Добавить расценку...</source>
        <translation>Add a rate...</translation>
    </message>
    <message>
        <source>Редактировать расценку.</source>
        <translation>Edit the rate.</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>End time:</translation>
    </message>
    <message>
        <source>Стоимость:</source>
        <translation>Price:</translation>
    </message>
    <message>
        <source>День:</source>
        <translation>Day:</translation>
    </message>
    <message>
        <source>Введённое время начала некорректно!</source>
        <translation>The start time entered is invalid!</translation>
    </message>
    <message>
        <source>Введённое время окончания некорректно!</source>
        <translation>The end time entered is invalid!</translation>
    </message>
    <message>
        <source>Вы не ввели стоимость одной минуты/мегабайта.</source>
        <translation>You did not enter the price of one minute/megabyte.</translation>
    </message>
    <message>
        <source>Выберите элемент для редактирования!</source>
        <translation>Select an item to edit!</translation>
    </message>
    <message>
        <source>Выберите элемент для удаления!</source>
        <translation>Select an item to delete!</translation>
    </message>
    <message>
        <source>Удалить выбранный элемент из списка?</source>
        <translation>Delete the selected item from the list?</translation>
    </message>
    <message>
        <source>Понедельник</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Вторник</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Среда</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Четверг</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Пятница</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Суббота</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Воскресенье</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Будние дни</source>
        <translation>Weekdays</translation>
    </message>
    <message>
        <source>Выходные дни</source>
        <translation>Weekend</translation>
    </message>
    <message>
        <source>Все дни</source>
        <translation>Every day</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Прогноз за период: %1</source>
        <translation>Projected for the period: %1</translation>
    </message>
    <message>
        <source>Период: %1 - %2
Время: %3
Получено: %4
Отправлено: %5
Стоимость: %6
</source>
        <translation>Period: %1 - %2
Time: %3
Received: %4
Sent: %5
Cost: %6
</translation>
    </message>
    <message numerus="yes">
        <source>В среднем за день: %1 (%2 из %n дн.)
</source>
        <translation>
            <numerusform>Per day on average: %1 (%2 of %n day)
</numerusform>
            <numerusform>Per day on average: %1 (%2 of %n days)
</numerusform>
        </translation>
    </message>
    <message>
        <source>Период ещё не начался.
</source>
        <translation>The period has not begun yet.
</translation>
    </message>
    <message>
        <source>За этот период ничего не записано.
</source>
        <translation>Nothing was recorded in this period.
</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Значение %1 в файле %2 не равно 0 или 1: &quot;%3&quot;.</source>
        <translation>The value %1 in the file %2 is neither 0 nor 1: &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Значение %1 в файле %2 не является целым числом: &quot;%3&quot;. Используется %4.</source>
        <translation>The value %1 in the file %2 is not a whole number: &quot;%3&quot;. Using %4.</translation>
    </message>
    <message>
        <source>Значение %1 в файле %2 длиннее %3 байт: используется его начало.</source>
        <translation>The value %1 in the file %2 is longer than %3 bytes: its beginning is used.</translation>
    </message>
</context>
<context>
    <name>Size</name>
    <message>
        <source>Байт</source>
        <translation>B</translation>
    </message>
    <message>
        <source>КБ</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>МБ</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>%1/c</source>
        <comment>bytes a second</comment>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>0 Байт/с</source>
        <translation>0 B/s</translation>
    </message>
    <message>
        <source>ГБ</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>0 Байт</source>
        <translation>0 B</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>Список соединений недоступен.</source>
        <translation>The list of connections is not available.</translation>
    </message>
    <message>
        <source>Платное соединение не найдено.</source>
        <translation>No paid connection found.</translation>
    </message>
    <message>
        <source>Соединение %1 не найдено в списке соединений.</source>
        <translation>The connection %1 is not in the list of connections.</translation>
    </message>
    <message>
        <source>Не найдена программа, чтобы открыть справку:
%1</source>
        <translation>No program found to open the help:
%1</translation>
    </message>
    <message>
        <source>Не найден браузер, чтобы открыть сайт:
%1</source>
        <translation>No browser found to open the site:
%1</translation>
    </message>
    <message>
        <source>Не найдена программа настройки модема. Установите nm-connection-editor или настройки сети своего рабочего стола.</source>
        <translation>No modem settings program found. Install nm-connection-editor or your desktop&apos;s network settings.</translation>
    </message>
    <message>
        <source>Не найдена программа настройки сетевых подключений. Установите nm-connection-editor или настройки сети своего рабочего стола.</source>
        <translation>No network connection settings program found. Install nm-connection-editor or your desktop&apos;s network settings.</translation>
    </message>
</context>
</TS>
